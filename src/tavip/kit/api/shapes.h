// Reshaping what is on a page: morphology, smoothing, inverted text and the repair of faxes. Types,
// modes, results and the entries without a ZRM_ name are in the headers included here.
#pragma once

#include <tavip/kit/cleanup/fax_tools.h>
#include <tavip/kit/cleanup/inverted_text/inverted_text.h>
#include <tavip/kit/cleanup/morphology/morphology.h>
#include <tavip/kit/cleanup/morphology/smoothing.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Both work in place on an image or a ROI.
ZrmResult ZRM_ImageMorphology(int handle, int type, int amount, int direction);
ZrmResult ZRM_SmoothChar(int handle, int mode);

}  // namespace Ostrem
