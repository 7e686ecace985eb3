#include <algorithm>
#include <random>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/morphology.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

bool InSquare(int x, int y, int left, int top, int side) {
  return IsInRange(x, left, left + side - 1) && IsInRange(y, top, top + side - 1);
}

TEST(DilateBox, GrowsWhitePixelsIntoSquaresClippedAtTheBorder) {
  RawImage image = UniformRaw(100, 100, 30);
  *image.Pixel(50, 50) = *image.Pixel(99, 1) = 32;
  *image.Pixel(20, 20) = 31;
  DilateBox(image, 4);
  EXPECT_TRUE(SameRaw(image, PaintRaw(100, 100, [](int x, int y) {
                        return InSquare(x, y, 46, 46, 9) || InSquare(x, y, 95, -3, 9) ? 255 : 0;
                      })));
}

TEST(RemoveSpecks, RemovesSmallDotsAwayFromTheBorderOfBilevelImages) {
  const auto kept = [](int x, int y) {
    return InSquare(x, y, 50, 50, 3) || InSquare(x, y, 98, 9, 1);
  };
  const RawImage dotted = PaintRaw(100, 100, [&](int x, int y) {
    return kept(x, y) || InSquare(x, y, 20, 20, 2) || InSquare(x, y, 97, 30, 1) ? 0 : 255;
  });
  RawImage image = dotted;
  RemoveSpecks(image, 5, 5);
  EXPECT_TRUE(
      SameRaw(image, PaintRaw(100, 100, [&](int x, int y) { return kept(x, y) ? 0 : 255; })));
  EXPECT_TRUE(image.IsBilevel());

  image = dotted;
  image.SetBilevel(false);
  RemoveSpecks(image, 5, 5);
  EXPECT_TRUE(SameRaw(image, dotted));
}

TEST(RemoveSpecks, RemovesADotOfAsManyPixelsAsAllowedButNotOfOneMore) {
  // The window of each pixel of the 2 by 2 dot holds 4 dark pixels.
  const auto square = [](int x, int y) { return InSquare(x, y, 20, 20, 2); };
  const RawImage dotted = PaintRaw(
      100, 100, [&](int x, int y) { return square(x, y) || (x == 60 && y == 60) ? 0 : 255; });
  RawImage image = dotted;
  RemoveSpecks(image, 5, 3);
  EXPECT_TRUE(
      SameRaw(image, PaintRaw(100, 100, [&](int x, int y) { return square(x, y) ? 0 : 255; })));
  image = dotted;
  RemoveSpecks(image, 5, 4);
  EXPECT_TRUE(SameRaw(image, UniformRaw(100, 100, 255)));
}

TEST(ChamferDistance, CountsStraightDiagonalAndKnightSteps) {
  RawImage image = PaintRaw(100, 100, [](int x, int y) { return x == 50 && y == 40 ? 0 : 255; });
  ChamferDistance(image);
  for (int dy = -12; dy <= 12; ++dy) {
    for (int dx = -12; dx <= 12; ++dx) {
      const int far = std::max(std::abs(dx), std::abs(dy));
      const int near = std::min(std::abs(dx), std::abs(dy));
      const int knights = std::min(near, far - near);
      const int tenths = 22 * knights + 14 * (near - knights) + 10 * (far - near - knights);
      ASSERT_EQ(*image.Pixel(50 + dx, 40 + dy), (tenths + 5) / 10) << RawPoint{dx, dy};
    }
  }
  EXPECT_EQ(*image.Pixel(0, 0), 20);
}

TEST(ChamferDistance, KeepsFarPixelsFarOnVeryWidePictures) {
  // Twice the width does not fit 16 bits; cut to them, it would stand for a distance of 6.4.
  RawImage image = PaintRaw(32800, 5, [](int x, int y) { return x == 10 && y == 2 ? 0 : 255; });
  ChamferDistance(image);
  EXPECT_EQ(*image.Pixel(11, 2), 1);
  EXPECT_EQ(*image.Pixel(2000, 2), 255);
}

// The two passes of the transform a pixel at a time, in tenths of a pixel, with the neighbours
// that lie outside the picture left out. The first pass sets each pixel that is not black from
// those before it, from row 2 and column 2 on; the second lowers each from those after it, up to
// the third last row and column.
std::vector<int> PassesOf(const RawImage& image) {
  const int width = image.Width(), height = image.Height();
  std::vector<int> d(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      d[y * width + x] = *image.Pixel(x, y) == 0 ? 0 : 2 * std::max(width, height);
    }
  }
  const auto at = [&](int x, int y) {
    return x >= 0 && x < width && y >= 0 && y < height ? d[y * width + x] : 1 << 20;
  };
  // The nearest by one step from the neighbours before the pixel (`down` 1) or after it (-1).
  const auto nearest = [&](int x, int y, int down) {
    return std::min({std::min(at(x - down, y), at(x, y - down)) + 10,
                     std::min(at(x - 1, y - down), at(x + 1, y - down)) + 14,
                     std::min({at(x - 1, y - 2 * down), at(x + 1, y - 2 * down),
                               at(x - 2, y - down), at(x + 2, y - down)}) +
                         22});
  };
  for (int y = 2; y < height; ++y) {
    for (int x = 2; x < width; ++x) {
      if (at(x, y) != 0) d[y * width + x] = nearest(x, y, 1);
    }
  }
  for (int y = height - 3; y >= 0; --y) {
    for (int x = width - 3; x >= 0; --x) {
      if (at(x, y) != 0) d[y * width + x] = std::min(at(x, y), nearest(x, y, -1));
    }
  }
  for (int& tenths : d) tenths = std::min((tenths + 5) / 10, 255);
  return d;
}

TEST(ChamferDistance, ANarrowPictureGetsWhatItsPassesDefineInEveryColumn) {
  std::minstd_rand random(5);
  for (int width = 1; width <= 6; ++width) {
    for (const int height : {1, 2, 3, 7}) {
      for (int round = 0; round < 20; ++round) {
        RawImage image =
            PaintRaw(width, height, [&](int, int) { return random() % 5 == 0 ? 0 : 255; });
        const std::vector<int> expected = PassesOf(image);
        ChamferDistance(image);
        ASSERT_THAT(std::vector<int>(image.Bytes().begin(), image.Bytes().end()),
                    testing::ElementsAreArray(expected))
            << width << " x " << height << ", round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace TavIpLib::Photo
