// Copying, pasting and filling areas, and walking the objects of a page. Modes, operations, results
// and the entries without a ZRM_ name are in the core headers included here. All take ROI handles.
#pragma once

#include <tavip/kit/core/area.h>
#include <tavip/kit/core/findings.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Combines the area of `source` into `target`, its top left corner at (x, y).
ZrmResult ZRM_PasteArea(int target, int x, int y, int op, int source, int mode,
                        const AreaShape& shape);

// Applies kOpBlacken, kOpWhiten or kOpInvert to the area.
ZrmResult ZRM_ModifyArea(int handle, int mode, const AreaShape& shape, int op);

// Makes everything white.
ZrmResult ZRM_ClearImage(int handle);

// A new image that holds a copy of the rectangle; the source keeps its pixels.
ZrmResult ZRM_CutRect(int handle, const tag_RECT* rect);

}  // namespace Ostrem
