// Finds straight segments among the white pixels of a picture.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Binarises with the automatic global threshold and replaces `segments` by the segments found,
// the same ones on every run. `step` (1 to 32767, else 2) is how many pixels apart parallel lines
// are told apart. The picture is used up: traced pixels turn black and visited ones grey.
// Does nothing outside the library limits.
void HoughSegments(RawImage& image, RawArray<RawSegment>& segments, int step);

// Replaces `list` by the indices of the white pixels of a 1-channel image, in order.
void WhitePixelIndices(const RawImage& image, RawArray<int>& list);

// Walks a 1-channel image from `from` to `to`, blackening the pixels on the line or next to it, and
// adds a segment for each run of more than `minLength` of them that ends on the way.
void TraceSegments(RawImage& image, RawArray<RawSegment>& segments, RawPoint from, RawPoint to,
                   int minLength);

}  // namespace TavIpLib::Photo
