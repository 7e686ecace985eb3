// Regions of interest: handles that stand for a rectangle of an image. An operation that is given
// one works on that rectangle as if it were a whole image (see work_image.h).
#pragma once

#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// What GetRoiInfo gives as the type of a plain image.
inline constexpr int kRoiTypeOfImage = 100;

// A new ROI, which lives until DeleteRoI or until its image is deleted. For kRoiRectangle, `rect`
// must be at least 2 x 2 and may reach outside the image; kRoiWholeImage ignores it.
// kErrNoMemory when the table is full.
ZrmResult NewRoI(ImageHandle image, int type, const tag_RECT* rect);

// Succeeds for any handle of the ROI table, also one that is free already.
ZrmResult DeleteRoI(RoiHandle roi);

// kRoiFieldImage or kRoiFieldType of a ROI or of an image; kErrBadArgument for anything else.
ZrmResult GetRoiInfo(int handle, int what);

}  // namespace Ostrem
