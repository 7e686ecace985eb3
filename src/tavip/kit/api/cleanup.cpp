/*
 * Forwards the public cleanup entries to the core routines, passing arguments and results through
 * unchanged; nothing is checked here, so the handling of null and bad handles is up to those
 * routines.
 */
#include <tavip/kit/api/cleanup.h>

namespace Ostrem {

ZrmResult ZRM_CleanBordersEx(int handle, const tag_RECT* maxDepth, tagRECT* edges,
                             bool invertCheck) {
  return BorderRemoval(handle, maxDepth, edges, invertCheck);
}

ZrmResult ZRM_RemovePunchHoles(int handle, const tag_EDGES* zones) {
  // Null sizes leave the choice to the settings, and without a place for a list the caller learns
  // only the result.
  return PunchHoleRemoval(handle, zones, nullptr, nullptr);
}

ZrmResult ZRM_RemovePunchHolesEx(int handle, const tag_EDGES* zones, const tag_HOLES* sizes,
                                 tag_HOLELIST** holes) {
  return PunchHoleRemoval(handle, zones, sizes, holes);
}

ZrmResult ZRM_CleanNoise(int handle, const tag_NOISE* limits) {
  return NoiseRemoval(handle, limits);
}

ZrmResult ZRM_CorrectLines(int handle, int mode, const tag_LINES* horizontal,
                           const tag_LINES* vertical) {
  return LineProcess(handle, mode, horizontal, vertical);
}

ZrmResult ZRM_RemoveHalftone(int handle, const void* reserved) {
  return HlftRemoval(handle, reserved);
}

}  // namespace Ostrem
