
/*
 * Finds the box around a page's dark content and crops to it, or to a given rectangle, in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/content_crop.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

RawImage PageWithBar(int paper) {
  return PaintRaw(200, 100,
                  [=](int x, int y) { return IsInRange(x, 50, 197) && y == 30 ? 0 : paper; });
}

TEST(FindContentBox, BoundsDenseLinesWithAMargin) {
  EXPECT_EQ(FindContentBox(PageWithBar(255), 0.01, 0), (ContentBox{50, 30, 198, 31}));
  // The margin of 4 by 2 would reach column 202 and is clipped to 200. Right and bottom are
  // exclusive.
  EXPECT_EQ(FindContentBox(PageWithBar(180), -1, -1), (ContentBox{46, 28, 200, 33}));
  EXPECT_EQ(FindContentBox(PageWithBar(255), 0.9, 0), (ContentBox{200, 100, 0, 0}));
}

TEST(CropRect, TakesCornersInAnyOrderAndFallsBackOnTheContent) {
  const RawImage photo = NoiseRaw(120, 100, 3);
  RawImage image = photo;
  CropRect(image, 10, 10, 10, 50);
  CropRect(image, 120, 7, 30, 60);
  EXPECT_TRUE(SameRaw(image, RawImage(90, 53, 3, photo.Pixel(30, 7), photo.Stride())));

  image = PageWithBar(255);
  CropToContent(image, 0.9, 0);
  // Column 201 is outside the page, so the content is taken instead: 198 - 50 = 148 columns of one
  // row.
  CropRect(image, 0, 0, 201, 100);
  EXPECT_TRUE(SameRaw(image, UniformRaw(148, 1, 0)));
}

}  // namespace
}  // namespace TavIpLib::Photo
