/*
 * Checks the binarisation against a slow version that sums the whole window anew for each pixel.
 * Uniform pictures, windows given in percent and the filling of white holes are tested separately,
 * with small cases worked out by hand.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/adaptive_binarise.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

// Reflects without repeating the edge pixel: for an extent of 11, -1 gives 1 and 11 gives 9. Far
// positions bounce repeatedly, as -37, 37, -17, 17, 3. The extent must be at least 2.
int Mirror(int position, int extent) {
  if (position < 0) return Mirror(-position, extent);
  return position < extent ? position : Mirror(2 * (extent - 1) - position, extent);
}

RawImage BinariseByDefinition(const RawImage& grey, int offset, int window, bool markAmbiguous) {
  const int area = window * window;
  const RawImage marked = PaintRaw(grey.Width(), grey.Height(), [&](int x, int y) {
    const int level = *grey.Pixel(x, y);
    if (markAmbiguous && (level < 32 || level >= 225)) return level < 32 ? 0 : 255;
    // Half the area rounds the mean, so a pixel equal to its surroundings turns black at offset 0:
    // for a window of 3, the excess is 4.
    int excess = area / 2 - (level + offset) * area;
    for (int i = 0; i < area; ++i) {
      excess += *grey.Pixel(Mirror(x + i % window - window / 2, grey.Width()),
                            Mirror(y + i / window - window / 2, grey.Height()));
    }
    // 254 marks a pixel less than about 15 levels too light for black. With area 9, offset 0 and
    // mean 120, level 130 gives -86 and is marked; level 140 gives -176 and is white.
    return excess > 0 ? 0 : markAmbiguous && excess + 15 * area > 0 ? 254 : 255;
  });
  return PaintRaw(grey.Width(), grey.Height(), [&](int x, int y) -> int {
    // Pixels of the outermost ring lack some neighbours and keep their mark, even a 254.
    const bool inner = marked.Contains(x - 1, y - 1) && marked.Contains(x + 1, y + 1);
    if (!inner || *marked.Pixel(x, y) != 254) return *marked.Pixel(x, y);
    constexpr int kWeights[] = {1, 2, 1, 2, 0, 2, 1, 2, 1};
    int darkness = 0;
    for (int i = 0; i < 9; ++i) {
      const int level = *marked.Pixel(x + i % 3 - 1, y + i / 3 - 1);
      // Black counts twice and ambiguous once. Two black sides make 8, which stays white; a black
      // corner more makes 10, which is black.
      darkness += kWeights[i] * (level == 0 ? 2 : level == 254);
    }
    return darkness < 10 ? 255 : 0;
  });
}

TEST(AdaptiveBinarise, AgreesWithItsDefinitionAlsoForWindowsLargerThanThePicture) {
  const ScopedNoPhotoLimits noLimits;
  for (const RawImage& grey : {NoiseRaw(37, 11), NoiseRaw(37, 11, 1, 120, 124)}) {
    for (const int window : {0, 4, 21, 23, 75}) {
      for (const bool markAmbiguous : {false, true}) {
        const int offset = window % 3 - 1;
        RawImage image = grey;
        AdaptiveBinarise(image, offset, window, markAmbiguous);
        // Even windows grow by one and the smallest is 3, so 0 becomes 3 and 4 becomes 5.
        const int side = std::max(window | 1, 3);
        EXPECT_TRUE(SameRaw(image, BinariseByDefinition(grey, offset, side, markAmbiguous)))
            << "window " << window;
        EXPECT_TRUE(image.IsBilevel());
      }
    }
  }
}

TEST(AdaptiveBinarise, AUniformPictureIsBlackWithoutAnOffset) {
  for (const int window : {0, std::numeric_limits<int>::max()}) {
    for (const int offset : {0, 1}) {
      RawImage image = UniformRaw(100, 100, 255, 3);
      AdaptiveBinarise(image, offset, window, false);
      EXPECT_TRUE(SameRaw(image, UniformRaw(100, 100, 255 * offset)));
    }
  }
}

TEST(AdaptiveBinariseByPercent, SizesTheWindowAndFillsHolesExceptAtTheDefault) {
  // 2 percent of 400 is 8, made odd 9; 5 percent is 20, made 21. 21 percent is expected to act
  // like 2.
  for (const auto& [percent, window] : {std::pair{2, 9}, {21, 9}, {5, 21}}) {
    RawImage image = NoiseRaw(400, 100);
    RawImage expected = image;
    AdaptiveBinariseByPercent(image, 3, percent, false);
    AdaptiveBinarise(expected, 3, window, false);
    if (percent == 5) FillWhiteHoles(expected, 10);
    EXPECT_TRUE(SameRaw(image, expected)) << percent;
  }
}

TEST(FillWhiteHoles, FilledHolesDoNotCountForTheirNeighbours) {
  // The middle of a bar of three weighs 8 and its ends weigh 10.
  RawImage image =
      PaintRaw(5, 3, [](int x, int y) { return y == 1 && IsInRange(x, 1, 3) ? 255 : 0; });
  // Were a filled end counted, the middle would rise from 8 to 10 and be filled too.
  FillWhiteHoles(image, 10);
  EXPECT_TRUE(
      SameRaw(image, PaintRaw(5, 3, [](int x, int y) { return x == 2 && y == 1 ? 255 : 0; })));
}

}  // namespace
}  // namespace TavIpLib::Photo
