// Projective transforms, and resampling a picture through one.
#pragma once

#include <array>

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// A 3 by 3 matrix in row order. It takes (x, y, 1) to (X, Y, Z), which stands for (X / Z, Y / Z).
using Homography = std::array<double, 9>;

// The transform that takes `corners` (top-left, top-right, bottom-left, bottom-right) to the
// corners of the image, scaled for WarpHomography. Returns false, and leaves `homography` alone,
// for a degenerate quadrilateral and when the second or third corner has the x of the first.
bool ComputeHomography(const RawImage& image, const RawArray<RawPoint>& corners,
                       Homography& homography);

// Gives each pixel the value interpolated at the place that the transform takes it to; places
// outside take the nearest pixel. The coefficients are cut to integers, and the image stays as it
// is if Z then falls below 256 anywhere.
void WarpHomography(RawImage& image, const Homography& homography);

}  // namespace TavIpLib::Photo
