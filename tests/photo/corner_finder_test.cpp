/*
 * Follows the search for a sheet's corners from the pixels to the points. Blur5x5 and
 * LocalRangeEdgeMap work on the image in place, FindVerticalBorder and FitBorderLine give a border
 * as a slope and an intercept, and IntersectBorderLines turns two borders into a corner.
 * FindDocumentCorners is checked as a whole against the corners of drawn sheets.
 */
#include <algorithm>
#include <array>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/blur.h>
#include <tavip/photo/corner_finder.h>
#include <tavip/photo/statistics.h>

#include "support/document_photo.h"
#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

TEST(Blur5x5, IsTheWeightedMeanWithRepeatedEdges) {
  const RawImage source = NoiseRaw(70, 9);
  RawImage image = source;
  Blur5x5(image);

  constexpr std::array kTaps = {10, 40, 64, 40, 10};
  EXPECT_TRUE(SameRaw(image, PaintRaw(70, 9, [&](int x, int y) {
                        int sum = 0;
                        for (int j = 0; j < 5; ++j) {
                          for (int i = 0; i < 5; ++i) {
                            sum += kTaps[i] * kTaps[j] *
                                   *source.Pixel(Clamp(x + i - 2, 0, 69), Clamp(y + j - 2, 0, 8));
                          }
                        }
                        // The taps add up to 164, and 164 x 164 = 26896. The division cuts the
                        // fraction off, so the comparison is exact to the last unit.
                        return sum / 26896;
                      })));
}

TEST(LocalRangeEdgeMap, MarksARangeOf25WithinTwoPixelsButNotInTheFrame) {
  RawImage image = UniformRaw(40, 12, 100);
  *image.Pixel(10, 6) = 124;
  *image.Pixel(20, 6) = 125;
  *image.Pixel(39, 0) = 0;
  LocalRangeEdgeMap(image);
  // Edges are 0 and the rest 255, the reverse of CannyEdges. The dark corner pixel would mark
  // columns 37 to 39 of rows 0 to 2, but the frame of two pixels leaves only (37, 2).
  EXPECT_TRUE(SameRaw(
      image, PaintRaw(40, 12, [](int x, int y) {
        return (std::abs(x - 20) <= 2 && std::abs(y - 6) <= 2) || (x == 37 && y == 2) ? 0 : 255;
      })));
}

TEST(FindDocumentCorners, FindsATurnedAndTiltedSheetWithinAFewPixels) {
  for (const PhotoScene scene :
       {PhotoScene{.channels = 1},
        {.channels = 3, .clockwiseDegrees = 3, .tilt = 0.05},
        {.channels = 4, .clockwiseDegrees = -4, .paper = 120, .ground = 240}}) {
    const auto found = FindDocumentCorners(DrawDocumentPhoto(scene));
    const auto drawn = SheetCorners(scene);
    ASSERT_EQ(found.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_LE(SegmentLength({found[i], drawn[i]}), 6) << found[i] << " for " << drawn[i];
    }
  }
}

TEST(FindVerticalBorder, TheRimOfThePictureIsABorderOnlyOnTheLeft) {
  // Column 100 mirrors column 2 in a width of 103, so only the side decides.
  const RawImage rims = PaintRaw(103, 50, [](int x, int) { return x == 2 || x == 100 ? 0 : 255; });
  EXPECT_EQ(FindVerticalBorder(rims, true).intercept, 2);
  EXPECT_FALSE(FindVerticalBorder(rims, false).valid);
}

TEST(FitBorderLine, FitsOnlyThePositionsInTheBandThatEndsAtTheBinsOfHalfThePeak) {
  // The peak of 8 reaches down to the bins of 4 on either side, but not past them to those of 5:
  // from 9 x 5 - 2 = 43 up to, but without, 11 x 5 + 2 = 57.
  std::vector<int> histogram(21);
  histogram[8] = histogram[12] = 5;
  histogram[9] = histogram[11] = 4;
  histogram[10] = 8;
  // The entry's index is its line number. The two outsiders, 42 and 57, come last so that the
  // others keep the numbers 0 to 6.
  const std::vector<int> positions = {50, 50, 50, 50, 50, 43, 56, 42, 57};
  const std::vector<double> inside = {50, 50, 50, 50, 50, 43, 56};
  const std::vector<double> lines = {0, 1, 2, 3, 4, 5, 6};
  const BorderLine line = FitBorderLine(histogram, positions, true, 5, 100);
  const BorderLine expected = FitLeastSquares(inside, lines);
  ASSERT_TRUE(line.valid);
  EXPECT_EQ(line.slope, expected.slope);
  EXPECT_EQ(line.intercept, expected.intercept);
}

TEST(FitBorderLine, AWideBandKeepsOnlyTheLongerSideOfItsSplit) {
  // The means on both sides agree best at entry 5, which cuts off the last two.
  const std::vector<int> positions = {20, 20, 20, 20, 20, 20, 2, 32};
  const auto fitWithBins = [&](int filledBins) {
    std::vector<int> histogram(20);
    std::fill_n(histogram.begin(), filledBins, 1);
    return FitBorderLine(histogram, positions, true, 5, 100);
  };
  EXPECT_EQ(fitWithBins(10).slope, 0);
  EXPECT_EQ(fitWithBins(10).intercept, 20);
  EXPECT_NE(fitWithBins(9).intercept, 20);
}

TEST(IntersectBorderLines, CopesWithParallelAndNearlyParallelLines) {
  // The first line gives x from y, the second y from x: y = 21, so x = 0.5 x 21 + 10 = 20.5, cut
  // to 20.
  EXPECT_EQ(IntersectBorderLines({0.5, 10}, {0, 21}), (RawPoint{20, 21}));
  EXPECT_EQ(IntersectBorderLines({1, 10}, {1, 20}), (RawPoint{0, 0}));
  // The crossing lies near 3 x 10^13, beyond an int, and must stay far to the right instead of
  // wrapping round.
  EXPECT_GT(IntersectBorderLines({1, 10}, {1 - 1e-12, 20}).x, 1'000'000'000);
}

}  // namespace
}  // namespace TavIpLib::Photo
