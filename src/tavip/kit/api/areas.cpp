/*
 * Expresses pasting, modifying, clearing and cutting areas as calls of the core functions AreaOp
 * and ExtractImageArea.
 */
#include <tavip/kit/api/areas.h>

namespace Ostrem {

ZrmResult ZRM_PasteArea(int target, int x, int y, int op, int source, int mode,
                        const AreaShape& shape) {
  return AreaOp(target, x, y, op, source, kAreaEdge, kAreaEdge, kAreaEdge, kAreaEdge, mode, shape,
                kOpNone);
}

ZrmResult ZRM_ModifyArea(int handle, int mode, const AreaShape& shape, int op) {
  // The same core call as for pasting, but without a target or a combining operation; the
  // modifying operation goes last instead.
  return AreaOp(0, 0, 0, kOpNone, handle, kAreaEdge, kAreaEdge, kAreaEdge, kAreaEdge, mode, shape,
                op);
}

ZrmResult ZRM_ClearImage(int handle) {
  return ZRM_ModifyArea(handle, kAreaWhole, nullptr, kOpWhiten);
}

ZrmResult ZRM_CutRect(int handle, const tag_RECT* rect) {
  return ExtractImageArea(handle, kAreaRect, rect, 0);
}

}  // namespace Ostrem
