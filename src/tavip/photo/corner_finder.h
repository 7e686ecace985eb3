// Finds the corners of a sheet of paper photographed against a plain background.
#pragma once

#include <span>

#include <tavip/photo/raw_image.h>
#include <tavip/photo/statistics.h>

namespace TavIpLib::Photo {

// Top-left, top-right, bottom-right and bottom-left, or nothing when a border cannot be found.
// Corners may lie outside the picture. Outside the library limits only 1-channel images are
// searched.
RawArray<RawPoint> FindDocumentCorners(const RawImage& image);

// The steps of the search follow.

// Replaces a 1-channel image by a map that is black where the levels within two pixels differ by
// 25 or more, and white elsewhere and in a frame two pixels wide.
void LocalRangeEdgeMap(RawImage& image);

// The line through the first black pixels that the rows (columns) meet, coming from one side.
BorderLine FindVerticalBorder(const RawImage& edgeMap, bool fromLeft);
BorderLine FindHorizontalBorder(const RawImage& edgeMap, bool fromTop);

// Fits a line through those `positions` (one per row or column, each below `extent`) that lie
// around the peak of their `histogram`. `fromStart` tells that they were sought from position 0.
BorderLine FitBorderLine(std::span<const int> histogram, std::span<const int> positions,
                         bool fromStart, int binWidth, int extent);

// Parallel lines give (0, 0).
RawPoint IntersectBorderLines(const BorderLine& side, const BorderLine& topOrBottom);

}  // namespace TavIpLib::Photo
