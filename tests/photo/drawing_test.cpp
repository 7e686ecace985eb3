/*
 * Checks pasting and line drawing into a raw image, above all at its rim: Paste refuses a picture
 * that does not fit, while DrawLine clips.
 */
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/drawing.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;
using testing::ElementsAre;

TEST(Paste, FillsTheFirstBytesAndRefusesWhatDoesNotFit) {
  RawImage image = UniformRaw(2, 1, 9, 3);
  // One channel pasted on three sets only the pixel's first byte.
  Paste(image, UniformRaw(1, 1, 5), 1, 0);
  Paste(image, UniformRaw(2, 1, 1, 3), 1, 0);
  Paste(image, UniformRaw(1, 1, 2, 3), 0, -1);
  Paste(image, UniformRaw(1, 1, 3, 4), 0, 0);
  EXPECT_THAT(image.Bytes(), ElementsAre(9, 9, 9, 5, 9, 9));
}

TEST(DrawLine, SetsOnePixelPerStepAndClips) {
  constexpr int kFar = std::numeric_limits<int>::max();
  RawImage image = PaintRaw(5, 3, [](int, int) { return 0; });
  // Only the low byte of the colour, 1, reaches a single channel. The next line has no length and
  // draws nothing.
  DrawLine(image, {{4, 1}, {0, 0}}, 0x101, 1);
  DrawLine(image, {{0, 2}, {0, 2}}, 2, 1);
  DrawLine(image, {{3, -kFar}, {3, kFar}}, 3, 1);
  EXPECT_THAT(image.Bytes(), ElementsAre(1, 1, 0, 3, 0,  //
                                         0, 0, 1, 3, 1,  //
                                         0, 0, 0, 3, 0));
  EXPECT_FALSE(image.IsBilevel());
}

TEST(DrawLine, ThicknessIsTheRadiusOfThePen) {
  RawImage image(12, 4, 1);
  // The pen's centre runs above the picture, so only its lower part shows: columns 1 to 9 in row
  // 0, but 3 to 7 in row 2.
  DrawLine(image, {{3, -1}, {7, -1}}, 255, 3);
  EXPECT_TRUE(SameRaw(image, PaintRaw(12, 4, [](int x, int y) {
                        const int dx = x - Clamp(x, 3, 7);
                        return dx * dx + (y + 1) * (y + 1) <= 9 ? 255 : 0;
                      })));
}

}  // namespace
}  // namespace TavIpLib::Photo
