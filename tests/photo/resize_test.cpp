
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/resize.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;
using testing::ElementsAre;

TEST(Resize, TakesTheNearestPixelAndNeverOneBeyondTheLast) {
  const auto level = [](int x, int y) { return x + y; };
  const RawImage image = PaintRaw(120, 100, level);
  RawImage out;
  Resize(image, 60, 0, out);
  EXPECT_TRUE(SameRaw(out, PaintRaw(60, 50, [&](int x, int y) { return level(2 * x, 2 * y); })));
  Resize(image, -1, 400, out);
  ASSERT_EQ(out.Width(), 480);
  EXPECT_EQ(*out.Pixel(479, 399), level(119, 99));
}

TEST(Reduce, SamplesIntoGrey) {
  RawImage image(103, 100, 3);
  image.SetPixelRGB(5, 10, 200);
  RawImage out;
  Reduce(image, 5, out);
  Reduce(image, 101, out);
  EXPECT_TRUE(
      SameRaw(out, PaintRaw(20, 20, [](int x, int y) { return x == 1 && y == 2 ? 60 : 0; })));
}

TEST(ResizeBilinear, WeighsNeighboursAndSurvivesLargeResults) {
  const ScopedNoPhotoLimits noLimits;
  RawImage image = PaintRaw(4, 2, [](int x, int y) { return 30 * x + 90 * y; });
  ResizeBilinear(image, 3, 3);
  EXPECT_THAT(image.Bytes(), ElementsAre(0, 40, 80, 30, 70, 110, 90, 130, 170));

  // Beyond 2^32 / 255 pixels.
  image = UniformRaw(2, 2, 255);
  ResizeBilinear(image, 4200, 4020);
  EXPECT_EQ(*image.Pixel(2000, 2000), 255);
}

}  // namespace
}  // namespace TavIpLib::Photo
