/*
 * Runs the edge detector on synthetic pictures and two of its steps on hand-made input. CannyEdges
 * replaces a picture in place by a map that holds 255 on edges and 0 elsewhere. SuppressNonMaxima
 * overwrites a plane of gradient directions with the classes none, weak and strong, judged from a
 * separate array of magnitudes. PromoteWeakEdges then works on such a plane of classes, so the two
 * share one image buffer whose meaning changes from step to step.
 */
#include <algorithm>
#include <array>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/canny.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

TEST(CannyEdges, AStepBecomesALineOnePixelWideInsideTheFrame) {
  for (const auto axis : {&RawPoint::x, &RawPoint::y}) {
    RawImage image = PaintRaw(100, 100, [&](int x, int y) {
      return RawPoint{x, y}.*axis < 40 ? 50 : 90;
    });
    CannyEdges(image);
    // The line falls on 39, the last dark pixel, and not on 40 as well: of two equal peaks along
    // an axis the first one stays.
    EXPECT_TRUE(SameRaw(
        image, PaintRaw(100, 100, [&](int x, int y) {
          return RawPoint{x, y}.*axis == 39 && IsInRange(x, 1, 98) && IsInRange(y, 1, 98) ? 255 : 0;
        })));
  }
}

TEST(CannyEdges, FollowsBothDiagonals) {
  RawImage image = PaintRaw(
      100, 100, [](int x, int y) { return std::abs(x - 50) + std::abs(y - 50) <= 30 ? 200 : 50; });
  CannyEdges(image);
  for (const RawPoint on : {RawPoint{35, 35}, {65, 35}, {35, 65}, {65, 65}}) {
    EXPECT_EQ(*image.Pixel(on.x, on.y), 255) << on;
  }
  // The point (36, 35) lies 14 + 15 = 29 from the centre, one step inside the rim at 30, so a
  // doubled line would show here.
  EXPECT_EQ(*image.Pixel(36, 35), 0);
}

TEST(CannyEdges, TakesAGradientExactlyBetweenAnAxisAndADiagonalAsDiagonal) {
  // Along a diagonal a peak must be higher than both neighbours, so the even gradient inside a ramp
  // gives no edge. Taken along the axis, the ramp's first pixel in each row or column would be one.
  // Only the rows next to the frame, where the picture is mirrored, have other gradients.
  for (const RawPoint slope : {RawPoint{29, 12}, {12, 29}}) {
    RawImage image = PaintRaw(
        100, 100, [&](int x, int y) { return Clamp(slope.x * x + slope.y * y - 1500, 0, 255); });
    CannyEdges(image);
    for (int y = 2; y < 98; ++y) {
      EXPECT_EQ(std::count(image.Row(y), image.Row(y) + 100, 255), 0) << slope << " row " << y;
    }
  }
}

TEST(SuppressNonMaxima, APeakMayEqualTheNeighbourAfterItAlongAnAxisButNotAlongADiagonal) {
  const auto kept = [](std::uint8_t direction, int before, int after) {
    RawImage classes = UniformRaw(1000, 5, direction);
    std::vector<std::uint16_t> magnitude(5 * 1000);
    // Indexed by the direction itself, so the order must match the values of the kGradient
    // constants. For {1, 1}, the neighbours of (5, 2) are (4, 1) before and (6, 3) after.
    const std::array<RawPoint, 4> steps = {RawPoint{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    const auto at = [&](int k) {
      return (2 + k * steps[direction].y) * 1000 + 5 + k * steps[direction].x;
    };
    magnitude[at(-1)] = before;
    magnitude[at(0)] = 20;
    magnitude[at(1)] = after;
    SuppressNonMaxima(classes, magnitude);
    return *classes.Pixel(5, 2) == kEdgeWeak;
  };
  for (const std::uint8_t direction :
       {kGradientHorizontal, kGradientFalling, kGradientVertical, kGradientRising}) {
    const bool diagonal = direction == kGradientFalling || direction == kGradientRising;
    EXPECT_TRUE(kept(direction, 19, 19)) << int{direction};
    // Two equal peaks in a row leave the first along an axis, but neither along a diagonal.
    EXPECT_EQ(kept(direction, 19, 20), !diagonal) << int{direction};
    EXPECT_FALSE(kept(direction, 20, 19)) << int{direction};
  }
}

TEST(SuppressNonMaxima, ThresholdsFollowThePicturesSize) {
  const auto classOf = [](int width, int peak) {
    RawImage classes(width, 3, 1);
    std::vector<std::uint16_t> magnitude(3 * width);
    magnitude[width + 5] = peak;
    SuppressNonMaxima(classes, magnitude);
    return *classes.Pixel(5, 1);
  };
  // At a width of 1000, 10 to 30 is weak and 31 strong; at 200, 9 is strong already.
  EXPECT_EQ(classOf(1000, 9), kEdgeNone);
  EXPECT_EQ(classOf(1000, 10), kEdgeWeak);
  EXPECT_EQ(classOf(1000, 30), kEdgeWeak);
  EXPECT_EQ(classOf(1000, 31), kEdgeStrong);
  EXPECT_EQ(classOf(200, 8), kEdgeWeak);
  EXPECT_EQ(classOf(200, 9), kEdgeStrong);
}

TEST(PromoteWeakEdges, PromotesWholeRegionsThatTouchAStrongPixelAtACorner) {
  const auto classes = [](std::vector<std::string> rows) {
    return PaintRaw(9, 4, [&](int x, int y) {
      return rows[y][x] == '#' ? kEdgeStrong : rows[y][x] == 'w' ? kEdgeWeak : kEdgeNone;
    });
  };
  RawImage image = classes({"#...w....",  //
                            ".w..w..w.",  //
                            "..ww...w.",  //
                            "ww......."});
  PromoteWeakEdges(image);
  // The region runs down from the corner to (3, 2) and back up to (4, 0), so a single pass from
  // top to bottom would miss its end. The pair in column 7 touches nothing strong and stays weak.
  EXPECT_TRUE(SameRaw(image, classes({"#...#....",  //
                                      ".#..#..w.",  //
                                      "..##...w.",  //
                                      "##......."})));
}

}  // namespace
}  // namespace TavIpLib::Photo
