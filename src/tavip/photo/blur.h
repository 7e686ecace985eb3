// Smoothing before edges are sought or pictures compared.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Smooths a 1-channel image with a bell-shaped 5 by 5 kernel, repeating the outermost pixels.
// The result is not bilevel. A colour image is left alone.
void Blur5x5(RawImage& image);

}  // namespace TavIpLib::Photo
