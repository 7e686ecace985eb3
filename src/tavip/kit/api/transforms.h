// Turning, mirroring and inverting. The single steps are in the core headers included here.
#pragma once

#include <tavip/kit/core/invert.h>
#include <tavip/kit/core/result.h>
#include <tavip/kit/core/turns.h>

namespace Ostrem {

// The code of a transform is one turn, clockwise, plus any of the flips.
inline constexpr int kTransformRotate90 = 1;
inline constexpr int kTransformRotate180 = 2;
inline constexpr int kTransformRotate270 = 3;
inline constexpr int kTransformFlipHorz = 4;  // upside down
inline constexpr int kTransformFlipVert = 8;  // left to right

// Takes the steps in the order above and stops at a failure. Returns the last step's result, or 0
// when the code asks for none.
ZrmResult ZRM_TransformImage(ImageHandle image, int code);

// Inverts an image or a ROI and returns 1.
ZrmResult ZRM_ImageInvert(int handle);

}  // namespace Ostrem
