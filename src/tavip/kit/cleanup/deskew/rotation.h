// True rotation of a bitonal page.
#pragma once

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Draws the black of `source` into another, white image, turned anticlockwise by `angle` tenths of
// a degree (up to 90 degrees either way) and moved to touch its top and left edges. What leaves the
// target at the right or the bottom is lost. 0 or kErrCancelled.
ZrmResult RotateRender(const tag_IMAGEREC& source, tag_IMAGEREC& target, int angle);

}  // namespace Ostrem
