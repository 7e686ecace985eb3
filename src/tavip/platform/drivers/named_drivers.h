// The drivers that come with the framework. Private to this folder.
#pragma once

#include <string_view>

#include <tavip/platform/drivers/driver.h>

namespace Tavrenna {

// Null for an unknown name.
TavdDriverProc FindNamedDriver(std::string_view name);

// A stage that converts pages. It is initialised with a const PageFormat*, which it copies; a
// member that is kAsDelivered leaves that tag as the page has it.
inline constexpr int kAsDelivered = -1;
TavdDriverProc ConverterDriver();

}  // namespace Tavrenna
