/*
 * Tests the steps of straightening a photographed sheet, from the homography for four corners to
 * the warp, and then the whole on a drawn photo, where the corner finder measures the result.
 */
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/auto_perspective.h>
#include <tavip/photo/corner_finder.h>

#include "support/document_photo.h"
#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

TEST(ComputeHomography, TakesTheCornersToThoseOfTheImage) {
  const RawImage image(400, 300, 1);
  const RawArray<RawPoint> corners = {{5, 3}, {380, -20}, {30, 310}, {420, 270}};
  Homography h;
  ASSERT_TRUE(ComputeHomography(image, corners, h));
  for (int i = 0; i < 4; ++i) {
    // Corners come row by row here: i % 2 picks left or right, i / 2 top or bottom.
    const auto [x, y] = corners[i];
    const double z = h[6] * x + h[7] * y + h[8];
    EXPECT_NEAR((h[0] * x + h[1] * y + h[2]) / z, i % 2 * 400, 1e-6);
    EXPECT_NEAR((h[3] * x + h[4] * y + h[5]) / z, i / 2 * 300, 1e-6);
  }
  // A homography is fixed only up to a factor, so this pins the scale.
  EXPECT_NEAR(h[0] * 400 + h[1] * 300 + h[2], 1 << 30, 1);

  EXPECT_FALSE(ComputeHomography(image, {{0, 0}, {400, 9}, {0, 300}, {400, 300}}, h));
  // Three corners on one line cannot become three corners of a rectangle.
  EXPECT_FALSE(ComputeHomography(image, {{0, 0}, {100, 100}, {200, 200}, {400, 300}}, h));
}

TEST(WarpHomography, InterpolatesEachChannelExceptInTheOutermostColumns) {
  const std::uint8_t pixels[] = {0, 1, 2, 100, 10, 0, 200, 30, 255};
  RawImage image(3, 1, 3, pixels, 0);
  // 256 stands for one, so 128 is a half. The middle pixel averages with its right neighbour: (0 +
  // 255) / 2 gives 127, rounded down.
  WarpHomography(image, {256, 0, 128, 0, 256, 0, 0, 0, 256});  // Half a pixel to the right.
  EXPECT_THAT(image.Bytes(), testing::ElementsAre(0, 1, 2, 150, 20, 127, 200, 30, 255));

  const RawImage before = image;
  WarpHomography(image, {0, 0, 0, 0, 0, 0, -1, 0, 257});
  EXPECT_TRUE(SameRaw(image, before));
}

// How far, in all, the ends of the sheet's borders are from lying level or plumb.
int Crookedness(const RawImage& photo) {
  // These corners go round the sheet, unlike the row order ComputeHomography takes.
  const auto c = FindDocumentCorners(photo);
  return std::abs(c[0].y - c[1].y) + std::abs(c[1].x - c[2].x) + std::abs(c[2].y - c[3].y) +
         std::abs(c[3].x - c[0].x);
}

TEST(AutoPerspective, StraightensTheBorders) {
  RawImage photo = DrawDocumentPhoto({.clockwiseDegrees = 3, .tilt = 0.05, .noise = 3});
  const int before = Crookedness(photo);
  AutoPerspective(photo);
  EXPECT_LT(Crookedness(photo), before / 2);
}

TEST(AutoPerspective, KeepsAPictureWithoutLines) {
  const RawImage photo = NoiseRaw(300, 200, 3, 100, 102);
  RawImage image = photo;
  AutoPerspective(image);
  EXPECT_TRUE(SameRaw(image, photo));
}

}  // namespace
}  // namespace TavIpLib::Photo
