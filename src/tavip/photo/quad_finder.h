// Tells from the straight lines in a photo how its perspective is distorted.
#pragma once

#include <span>

#include <tavip/photo/line_set.h>
#include <tavip/photo/raw_image.h>
#include <tavip/photo/statistics.h>

namespace TavIpLib::Photo {

// Adds to `corners` the picture's frame, distorted the opposite way to the lines in it: top-left
// (always the origin), top-right, bottom-left, bottom-right. Returns false, and adds nothing,
// unless there are long lines of both orientations.
bool QuadFromSegments(const RawImage& image, std::span<const RawSegment> segments,
                      RawArray<RawPoint>& corners);

// The angle of the long lines of one orientation as a function of their intercept. Sets with less
// than `minLength` pixels of segments are ignored. Not valid unless the lines spread over a third
// of `extent`, the picture's size across them.
BorderLine FitBorderFamily(const RawImage& image, std::span<const LineSet> lineSets,
                           bool horizontal, double minLength, int extent);

}  // namespace TavIpLib::Photo
