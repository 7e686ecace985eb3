// The grey and colour pages that speed figures refer to: 2550 x 3300 pixels at 300 dpi.
#pragma once

#include <tavip/platform/imaging/tav_image.h>

#include "support/pages.h"

namespace TavIpBench {

// RGB: "colour.jpg" of the page folder resized, or else generated text on tinted, grainy paper.
const Tavrenna::TavImage& ColourPage();

// The same page in 8-bit grey.
const Tavrenna::TavImage& GreyPage();

}  // namespace TavIpBench
