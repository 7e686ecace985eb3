// The two page drivers that connect kit images to pipes. Both deal in uncompressed 1-bit pages, and
// the kit must be started while they run. A failure of the kit is ERR_KIT_FAILURE.
#pragma once

#include <cstdint>

#include <tavip/platform/drivers/driver.h>

namespace Tavrenna::TavIp {

// A target that builds a new kit image of at most 32767 pixels a side. When the page is complete it
// calls the end-of-zone callback, and the image in DRVTAG_OSTREM_IMAGE is the caller's from then
// on. An image that was never completed is destroyed with the driver.
std::int32_t ToOstremDriver(TavdContext* context, TavdMessage message, TavdParam p1, TavdParam p2);

// A source that delivers the kit image it was initialised with, and leaves it as it is.
std::int32_t FromOstremDriver(TavdContext* context, TavdMessage message, TavdParam p1,
                              TavdParam p2);

}  // namespace Tavrenna::TavIp
