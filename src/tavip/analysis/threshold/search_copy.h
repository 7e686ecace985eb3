// Bitonal copies of grey and colour pages, for the kit to search. Internal.
#pragma once

#include <memory>

#include <tavip/analysis/threshold/threshold.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/tavm_image.h>

namespace Tavrenna::TavIp {

// A new kit image of what `threshold` makes of the page, which stays as it is.
std::unique_ptr<OstremImage> MakeSearchCopy(TavmImage& image, Threshold& threshold);

// The same for finding where things are rather than reading them: at full contrast and this
// brightness, 0 to 100.
std::unique_ptr<OstremImage> MakeSearchCopy(TavmImage& image, int brightness);

}  // namespace Tavrenna::TavIp
