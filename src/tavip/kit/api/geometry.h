// Skew, deskew and margins. Records, units, failures and the entries without a ZRM_ name are in the
// headers included here. An argument called `handle` may be a ROI.
#pragma once

#include <tavip/kit/cleanup/deskew/deskew.h>
#include <tavip/kit/cleanup/deskew/orientation.h>
#include <tavip/kit/cleanup/margins.h>
#include <tavip/kit/cleanup/skew/angles.h>
#include <tavip/kit/cleanup/skew/skew.h>
#include <tavip/kit/cleanup/skew/transform_settings.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Measures, and returns 1.
ZrmResult ZRM_GetImageSkew(int handle, tag_SKEW* skew, const tag_SKEWMEAS* params);

// Measures, and returns a new, straightened image: a plain copy when the skew is within the minimum
// angle. `skew` receives the measurement either way. With kSkewOrientation but not kSkewGraphics
// the result is also turned upright.
ZrmResult ZRM_DeskewImageEx(int handle, const tag_SKEWMEAS* params, tag_SKEW* skew);

// Straighten by the angles of `skew`, with its fill: into a new image, or into `target`, which is
// resized and returned. The second does nothing when either handle is 0.
ZrmResult ZRM_SetImageSkew(int handle, const tag_SKEW* skew);
ZrmResult ZRM_SetImageSkewTo(int handle, ImageHandle target, const tag_SKEW* skew);

// Turns the image upright by the two ratios of `skew`. 1, or 0 when it is upright already.
ZrmResult ZRM_FixOrientation(ImageHandle image, const tag_SKEW* skew);

// 1, or 0 for a blank page.
ZrmResult ZRM_GetImageMargins(int handle, tag_MARGINS* margins);

// A new image of the content with these margins, as SetMargines makes it; mind their order.
// `measured` receives the margins that the page had. kErrBadHandle for a blank page.
ZrmResult ZRM_CropImageEx(int handle, int left, int right, int top, int bottom,
                          tag_MARGINS* measured);
ZrmResult ZRM_CropImage(int handle, int left, int right, int top, int bottom);

// A new image like `model` that holds the content of `handle`, placed where the model's own content
// starts, or as much further up and left as it takes to fit. 0 when there is no content.
ZrmResult ZRM_AlignToImage(int handle, int model);

}  // namespace Ostrem
