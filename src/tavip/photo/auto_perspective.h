// Squares up a photo by the straight lines in it, without cropping and without needing the corners
// of the sheet.
#pragma once

#include <tavip/photo/homography.h>
#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// The image keeps its size and channels. It stays as it is outside the library limits, and when it
// lacks long lines of both orientations. It suits large photos: the edge thresholds grow with the
// picture, and in a small one noise can pass for lines.
void AutoPerspective(RawImage& image);

// Finds the transform that AutoPerspective would warp through. The image is used up as scratch.
bool FindPerspective(RawImage& image, Homography& homography);

}  // namespace TavIpLib::Photo
