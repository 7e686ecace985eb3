// Resampling. Outside the library limits these operations do nothing.
//
// A new size of 0 or less follows from the other one and the image's proportions; when both are,
// nothing happens.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// By the nearest pixel, into another image.
void Resize(const RawImage& image, int newWidth, int newHeight, RawImage& out);

// By interpolation; a fourth channel is dropped. The image stays if the result would be empty.
void ResizeBilinear(RawImage& image, int newWidth, int newHeight);

// Every `factor`-th pixel of every `factor`-th row, as grey, into another image. Does nothing if
// the factor is below 1 or above a side.
void Reduce(const RawImage& image, int factor, RawImage& out);

}  // namespace TavIpLib::Photo
