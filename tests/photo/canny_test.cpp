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
  EXPECT_EQ(*image.Pixel(36, 35), 0);
}

TEST(SuppressNonMaxima, ThresholdsFollowThePicturesSize) {
  const auto classOf = [](int width, int peak) {
    RawImage classes(width, 3, 1);
    std::vector<std::uint16_t> magnitude(3 * width);
    magnitude[width + 5] = peak;
    SuppressNonMaxima(classes, magnitude);
    return *classes.Pixel(5, 1);
  };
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
  EXPECT_TRUE(SameRaw(image, classes({"#...#....",  //
                                      ".#..#..w.",  //
                                      "..##...w.",  //
                                      "##......."})));
}

}  // namespace
}  // namespace TavIpLib::Photo
