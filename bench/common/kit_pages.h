// Pages for benchmarks of the kit.
#pragma once

#include <string_view>

#include <tavip/kit/core/images.h>

namespace TavIpBench {

// The scan called `name`, such as "text.tif", as a new kit image; a generated page of text stands
// in when there is no such scan. The kit must be running: see TavIpTest::KitScope.
Ostrem::ScopedImage KitPage(std::string_view name);

}  // namespace TavIpBench
