// Maps a quadrilateral of a photo onto an upright rectangle. Corners are listed top-left,
// top-right, bottom-right, bottom-left.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Replaces the image by the quadrilateral, as wide and high as the midpoints of its opposite edges
// are apart. The image stays as it is when it lies outside the library limits, when there are not
// four corners, and when the result would be empty or have a side above twice the image's diagonal.
void PerspectiveCrop(RawImage& image, const RawArray<RawPoint>& corners);

// Fills `destination`, which has its size already and the channels of `source`, without
// interpolation. Positions outside `source` take its nearest pixel.
void WarpQuadToRect(RawImage& destination, const RawArray<RawPoint>& corners,
                    const RawImage& source);

}  // namespace TavIpLib::Photo
