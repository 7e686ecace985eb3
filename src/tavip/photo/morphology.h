// Operations on the shapes in a black and white picture.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Binarises with the automatic global threshold, then grows white by `radius` pixels in every
// direction. The result is not flagged bilevel.
void DilateBox(RawImage& image, int radius);

// Whitens each black pixel that has at most `maxDark` dark pixels, itself included, in the square
// of side `window` (made odd, at least 3) around it. Pixels whose square does not fit are kept.
// Does nothing unless the image is bilevel and within the library limits.
void RemoveSpecks(RawImage& image, int window, int maxDark);

// Replaces each pixel of a 1-channel image by its approximate distance, in pixels, to the nearest
// black one. Distances level off at about a fifth of the larger side, and at 255.
void ChamferDistance(RawImage& image);

}  // namespace TavIpLib::Photo
