/*
 * Combines the core's single turns and flips into one coded transform, and offers unconditional
 * inversion.
 */
#include <tavip/kit/api/transforms.h>

namespace Ostrem {

ZrmResult ZRM_TransformImage(ImageHandle image, int code) {
  constexpr int kTurnBits = 3;
  // The low two bits are one number, not two flags: code 7 is turn 3, then flip 4.
  const int turn = code & kTurnBits;
  ZrmResult result = kOk;
  if (turn == kTransformRotate90) result = Rotate90(image);
  if (turn == kTransformRotate180) result = Rotate180(image);
  if (turn == kTransformRotate270) result = Rotate270(image);
  if (result >= 0 && code & kTransformFlipHorz) result = FlipHorz(image);
  if (result >= 0 && code & kTransformFlipVert) result = FlipVert(image);
  return result;
}

ZrmResult ZRM_ImageInvert(int handle) {
  return Invert(handle, kInvertAlways, 0);
}

}  // namespace Ostrem
