// Maps a quadrilateral of a photo onto an upright rectangle. Corners are listed top-left,
// top-right, bottom-right, bottom-left.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

struct QuadSize {
  int width = 0;
  int height = 0;
};

// How far the midpoints of opposite edges are apart; 0 by 0 unless there are four corners.
QuadSize SizeOfQuad(const RawArray<RawPoint>& corners);

// Replaces the image by the quadrilateral, at the size that SizeOfQuad gives it. The image stays as
// it is when it lies outside the library limits, when there are not four corners, and when the
// result would be empty or have a side above twice the image's diagonal.
void PerspectiveCrop(RawImage& image, const RawArray<RawPoint>& corners);

// Fills `destination`, which has its size already and the channels of `source`, without
// interpolation. Positions outside `source` take its nearest pixel.
void WarpQuadToRect(RawImage& destination, const RawArray<RawPoint>& corners,
                    const RawImage& source);

}  // namespace TavIpLib::Photo
