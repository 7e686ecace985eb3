#pragma once

#include <tavip/platform/runtime/bitmap.h>

namespace Tavrenna {

// A 1-bit bitmap at twice the size and resolution, with the steps of slanted edges evened out.
// Throws ArgumentException for any other format, and for a result that is too large.
Bitmap SmoothZoom(const Bitmap& bitmap);

}  // namespace Tavrenna
