// How much two pictures of a document look alike.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// The normalised cross-correlation of smoothed thumbnails: 1 for the same picture, -1 for its
// negative. `b` is a picture of the same size as `a`, or a 1-channel thumbnail that is a whole
// number of times smaller. Gives 0 for other sizes, for a uniform picture, and when `a` lies
// outside the library limits.
double Similarity(const RawImage& a, const RawImage& b);

}  // namespace TavIpLib::Photo
