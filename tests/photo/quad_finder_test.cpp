/*
 * Checks the steps that lead from line segments to the corners of a page. A LineSegment gives
 * angle and intercept, a LineSet merges segments that nearly continue each other, QuadFromSegments
 * turns the picture's frame by such lines, and FitBorderFamily relates the angle of lines to their
 * intercept. Most expected values sit right at a limit, so a changed comparison shows.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/quad_finder.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;
using std::numbers::pi;

TEST(LineSegment, HasTheSameAngleAndInterceptBothWays) {
  for (const LineSegment& line : {LineSegment({10, 0}, {0, 10}), LineSegment({0, 10}, {10, 0})}) {
    EXPECT_FALSE(line.horizontal);
    EXPECT_DOUBLE_EQ(line.intercept, 10);
  }
  EXPECT_DOUBLE_EQ(LineSegment({5, 9}, {5, 1}).angle, pi / 2);
  EXPECT_DOUBLE_EQ(LineSegment({9, 5}, {1, 5}).angle, 0);
  // The line rises 1 in 10, so from y = 6 at x = 10 it reaches 5 at x = 0.
  EXPECT_DOUBLE_EQ(LineSegment({20, 7}, {10, 6}).intercept, 5);
}

TEST(LineSet, TakesNearlyCollinearSegmentsAndWeighsThemByLength) {
  LineSet set;
  set.Add({{100, 50}, {400, 50}});
  EXPECT_EQ(set.Distance({{0, 69}, {100, 69}}), 19);
  EXPECT_EQ(set.Distance({{0, 70}, {100, 70}}), -1);
  EXPECT_FALSE(set.Matches({{0, 50}, {1000, 55}}));

  // The mean is weighted by length: (300 * 50 + 100 * 58) / 400 = 52. The end points keep their
  // own y instead of moving onto the mean line.
  set.Add({{100, 58}, {0, 58}});
  EXPECT_EQ(set.intercept, 52);
  EXPECT_EQ(set.MinPoint(), (RealPoint{0, 58}));
  EXPECT_EQ(set.MaxPoint(), (RealPoint{400, 50}));
  EXPECT_EQ(IntersectLineSets(set, set), RealPoint{});
}

// The lines fall 1 in 10 and the frame is tipped by as much the other way: 900 / 1.01 = 891 across
// and 89 up. The upper two lines are 199 or 200 pixels apart, and a third of the height is 200.
// The corners come row by row, not clockwise.
TEST(QuadFromSegments, TurnsTheFrameAgainstLinesThatSpreadOverAThirdOfIt) {
  const RawImage image(900, 600, 1);
  const auto gridWithLowerLineAt = [](int y) {
    return RawArray<RawSegment>{{{100, 100}, {600, 150}},
                                {{100, y}, {600, y + 50}},
                                {{150, 50}, {100, 550}},
                                {{750, 50}, {700, 550}}};
  };
  RawArray<RawPoint> corners;
  EXPECT_FALSE(QuadFromSegments(image, gridWithLowerLineAt(299), corners));
  EXPECT_TRUE(QuadFromSegments(image, gridWithLowerLineAt(300), corners));
  EXPECT_THAT(corners, testing::ElementsAre(RawPoint{0, 0}, RawPoint{891, -89}, RawPoint{59, 594},
                                            RawPoint{950, 504}));
}

TEST(FitBorderFamily, DropsOnlyLinesMoreThanTwoDeviationsFromTheMeanIntercept) {
  // With n - 1 lines through 0 and one through 100, the last lies sqrt(n - 1) deviations from the
  // mean: exactly two for five lines, which keeps it; more for six, which leaves no spread.
  const RawImage image(900, 300, 1);
  for (const int lines : {5, 6}) {
    std::vector<LineSet> sets(lines);
    for (int i = 0; i + 1 < lines; ++i) sets[i].Add({{0, 0}, {500, 0}});
    sets.back().Add({{0, 100}, {500, 110}});
    const BorderLine fit = FitBorderFamily(image, sets, true, 20, 300);
    EXPECT_EQ(fit.valid, lines == 5) << lines;
    if (fit.valid) {
      // The slope is angle per pixel of intercept: 0 at intercept 0 and atan(0.02) at 100.
      EXPECT_NEAR(fit.slope, std::atan(0.02) / 100, 1e-12);
    }
  }
}

}  // namespace
}  // namespace TavIpLib::Photo
