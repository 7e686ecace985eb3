/*
 * Public entries for morphology and smoothing, which pass arguments and results through unchanged.
 */
#include <tavip/kit/api/shapes.h>

namespace Ostrem {

ZrmResult ZRM_ImageMorphology(int handle, int type, int amount, int direction) {
  return ImageMorphology(handle, type, amount, direction);
}

ZrmResult ZRM_SmoothChar(int handle, int mode) {
  return SmoothChar(handle, mode);
}

}  // namespace Ostrem
