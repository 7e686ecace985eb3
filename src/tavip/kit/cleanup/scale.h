// Scaling a page by a percentage along each axis.
#pragma once

#include <tavip/kit/cleanup/scale_settings.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Returns a new bitonal image with the image or ROI scaled, resolution included. It is stretched
// when either percentage is 100 or more, and otherwise reduced by the mode of `scale`.
// kErrBadArgument for kScaleGrey or an unknown mode, and for a result that is empty or too large.
ZrmResult ScaleImage(int image, Percent xPercent, Percent yPercent, const tag_SCALE* scale);

// They give the same pixels, in results that are laid out differently (see reduce.h).
enum class ReduceMethod { kDirect = 0, kWithRows = 1, kStreaming = 2 };

constexpr bool IsEnlargement(Percent xPercent, Percent yPercent) {
  return xPercent >= kFullSize || yPercent >= kFullSize;
}

// Scales in any mode; the result's rows lie top-down. FAST = 10 + n (n above 0) in section GS of
// zrm.ini puts method n in the place of `method` for one call.
ZrmResult ScaleImageCore(int image, Percent xPercent, Percent yPercent, const tag_SCALE* scale,
                         int alignment, ReduceMethod method);

// Writes the image's name and a line feed to the debug output.
void TraceImageName(int image);

}  // namespace Ostrem
