// Straightening a page into a new image that is large enough to lose nothing. Angles are those of
// skew.h, so a positive one turns the page anticlockwise. The source always comes back unchanged.
//
// Failures are kErrBadHandle, kErrBadArgument for a null pointer, kErrCancelled, and kErrNoMemory,
// which is also given when a side of the result would exceed 32767. None leaves an image behind.
#pragma once

#include <tavip/kit/cleanup/skew/skew.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Zeroes both angles when neither exceeds `minAngle`.
void IgnoreSlightSkew(tag_SKEW& skew, int minAngle);

// Removes the two angles of `skew` from an image or a ROI, using its fill. The first form gives
// `target`, which must be another image, the size and description it needs and returns its handle.
ZrmResult StraightenInto(ImageHandle target, int source, const tag_SKEW& skew);
ZrmResult StraightenToNewImage(int source, const tag_SKEW& skew);

// Measures and straightens, and with kSkewOrientation also turns the result upright. `skew`
// receives what was done, which is what MapDeskewedRect needs to find the way back.
ZrmResult DeskewToNewImage(ImageHandle image, const tag_SKEWMEAS* params, tag_SKEW* skew);

// Turns by `angle` on a white ground, with `quickAngle` as the override of SetQuickAngle.
// Afterwards there is no override.
ZrmResult RotateToNewImage(ImageHandle image, int angle, int quickAngle);

}  // namespace Ostrem
