/*
 * Checks which source pixels each way of scaling reads. Resize and Reduce pick single pixels,
 * while ResizeBilinear blends neighbours. The pictures are ramps, so an output value tells the
 * position it was taken from.
 */
#include <vector>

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
  // A side of 0 or less follows from the other by the aspect: 60 of 120 gives 50 of 100.
  Resize(image, 60, 0, out);
  EXPECT_TRUE(SameRaw(out, PaintRaw(60, 50, [&](int x, int y) { return level(2 * x, 2 * y); })));
  Resize(image, -1, 400, out);
  ASSERT_EQ(out.Width(), 480);
  // 479 / 4 = 119.75 would round to column 120, one beyond the last.
  EXPECT_EQ(*out.Pixel(479, 399), level(119, 99));
}

TEST(Resize, RoundsTheScaledPositionToTheNearestPixel) {
  // Output pixel i reads source pixel i x side / newSide rounded half up: i x 1.5 when shrinking
  // 120 to 80, i x 2 / 3 when enlarging 100 to 150.
  const struct {
    int side;
    int newSide;
    std::vector<int> sources;
  } cases[] = {{120, 80, {0, 2, 3, 5, 6}}, {100, 150, {0, 1, 1, 2, 3}}, {100, 70, {0, 1, 3, 4, 6}}};
  for (const auto& [side, newSide, sources] : cases) {
    RawImage out;
    Resize(PaintRaw(side, 100, [](int x, int) { return x; }), newSide, 100, out);
    for (int i = 0; i < std::ssize(sources); ++i) EXPECT_EQ(*out.Pixel(i, 0), sources[i]) << i;
    Resize(PaintRaw(100, side, [](int, int y) { return y; }), 100, newSide, out);
    for (int i = 0; i < std::ssize(sources); ++i) EXPECT_EQ(*out.Pixel(0, i), sources[i]) << i;
  }
}

TEST(Reduce, SamplesIntoGrey) {
  RawImage image(103, 100, 3);
  image.SetPixelRGB(5, 10, 200);
  RawImage out;
  // 103 / 5 is cut to 20 columns, and pixel (5, 10) lands at (1, 2). The next call, with a step
  // longer than the height, must leave this result in place.
  Reduce(image, 5, out);
  Reduce(image, 101, out);
  EXPECT_TRUE(
      SameRaw(out, PaintRaw(20, 20, [](int x, int y) { return x == 1 && y == 2 ? 60 : 0; })));
}

TEST(ResizeBilinear, WeighsNeighboursAndSurvivesLargeResults) {
  const ScopedNoPhotoLimits noLimits;
  RawImage image = PaintRaw(4, 2, [](int x, int y) { return 30 * x + 90 * y; });
  ResizeBilinear(image, 3, 3);
  // Columns lie 4 / 3 apart, which gives 0, 40, 80. The rows add 0, 30 and 90, so they stand for
  // source rows 0, 1/3 and 1.
  EXPECT_THAT(image.Bytes(), ElementsAre(0, 40, 80, 30, 70, 110, 90, 130, 170));

  // Beyond 2^32 / 255 pixels.
  image = UniformRaw(2, 2, 255);
  // This makes 16,884,000 pixels, just over the 16,843,009 at which 255 times the count leaves 32
  // bits.
  ResizeBilinear(image, 4200, 4020);
  EXPECT_EQ(*image.Pixel(2000, 2000), 255);
}

TEST(ResizeBilinear, MakesASingleRowOfTheSecondRow) {
  const ScopedNoPhotoLimits noLimits;
  for (const int height : {3, 9}) {
    RawImage image = PaintRaw(4, height, [](int x, int y) { return 10 * x + 20 * y; });
    ResizeBilinear(image, 3, 1);
    // Row 1 adds 20 to 0, 13.3 and 26.7, and fractions are cut off. The result is the same for 3
    // and 9 rows, so it is neither a mean nor the middle row.
    EXPECT_THAT(image.Bytes(), ElementsAre(20, 33, 46));
  }
}

}  // namespace
}  // namespace TavIpLib::Photo
