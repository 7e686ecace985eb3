/*
 * Checks RawImage's storage, its colour conversions and the limits on a photo's size. A recurring
 * concern is the bilevel flag, which has to follow the pixels through copies, moves and new
 * shapes. Tests on tiny images that convert to grey lift the limits first, because that conversion
 * heeds them.
 */
#include <array>
#include <new>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/raw_image.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;
using testing::ElementsAre;

TEST(RawImage, CreateMendsItsArgumentsAndRefusesWhatCannotBeIndexed) {
  EXPECT_EQ(RawImage(3, 2, 2).Channels(), 1);
  // Pixels() is longer than the 3 * 2 * 3 = 18 bytes of the picture; Bytes() gives the pixels
  // alone.
  EXPECT_EQ(RawImage(3, 2, 3).Pixels().size(), 22u);
  EXPECT_TRUE(RawImage(-5, 2, 1).Pixels().empty());
  EXPECT_THROW(RawImage(70000, 70000, 1), std::bad_alloc);
}

TEST(RawImage, DropsRowPaddingAndNoticesBilevelPixels) {
  const std::array<std::uint8_t, 6> padded = {0, 255, 128, 255, 0, 128};
  // With 3 bytes a row, both 128s are padding and only 0 and 255 remain. Read without padding as 3
  // x 2, the same bytes include 128. Three channels are not bilevel even if all their bytes are 0
  // or 255.
  RawImage image(2, 2, 1, padded.data(), 3);
  EXPECT_THAT(image.Bytes(), ElementsAre(0, 255, 255, 0));
  EXPECT_TRUE(RawImage(image).IsBilevel());
  EXPECT_FALSE(RawImage(3, 2, 1, padded.data(), 0).IsBilevel());
  EXPECT_FALSE(RawImage(1, 1, 3, image.Row(0), 0).IsBilevel());

  RawImage taker;
  taker.MoveFrom(image);
  EXPECT_TRUE(taker.IsBilevel());
  EXPECT_TRUE(image.IsEmpty() && image.Pixels().empty() && !image.IsBilevel());
}

// Pixels that are not copied in are not known to be black or white, even where the block still
// holds those of a bilevel image.
TEST(RawImage, ANewShapeWithoutASourceIsNotBilevel) {
  const std::array<std::uint8_t, 4> pixels = {0, 255, 255, 0};
  RawImage image(2, 2, 1, pixels.data(), 0);
  ASSERT_TRUE(image.IsBilevel());
  image.Create(2, 2, 1);
  EXPECT_FALSE(image.IsBilevel());
  EXPECT_THAT(image.Bytes(), ElementsAre(0, 255, 255, 0));
}

TEST(RawImage, WorksInABorrowedBlockAsLongAsItFits) {
  std::array<std::uint8_t, 4> block = {1, 2, 3, 4};
  RawImage image(RawArray<std::uint8_t>::Borrow(block));
  image.Create(2, 2, 1);
  image.Invert();
  // Nine bytes do not fit into four, so the second Invert must not reach the block, or it would
  // hold 1, 2, 3, 4 again.
  image.Create(3, 3, 1);
  image.Invert();
  EXPECT_THAT(block, ElementsAre(254, 253, 252, 251));
}

TEST(RawImage, GreyWeighsEveryFourthPixelAndTheLeftoversFinely) {
  const ScopedNoPhotoLimits noLimits;
  RawImage image(6, 1, 3);
  for (int x = 0; x < 6; ++x) image.SetPixelRGB(x, 0, 200);
  // Row 1 lies outside this picture of one row, so the call must write nothing.
  image.SetPixelRGB(0, 1, 200);
  image.ToGrey();
  // Red weighs 0.299, and 200 * 0.299 = 59.8. Pixel 0 and the leftovers 4 and 5 are cut to 59,
  // while the coarser weights of pixels 1 to 3 give 60.
  EXPECT_THAT(image.Bytes(), ElementsAre(59, 60, 60, 60, 59, 59));
}

TEST(RawImage, GreyIsTheSameInPlaceAsACopyAndWithAlpha) {
  // A width of 131 is 32 groups of four and three leftovers, so both ways of weighing are
  // compared.
  RawImage colour = NoiseRaw(131, 101, 3);
  RawImage withAlpha = colour;
  withAlpha.ToColour(true);
  const RawImage copy = colour.GreyCopy();
  colour.ToGrey();
  withAlpha.ToGrey();
  EXPECT_TRUE(SameRaw(colour, copy));
  EXPECT_TRUE(SameRaw(withAlpha, copy));
}

TEST(RawImage, ColourRepeatsGreyAndAddsOrDropsAlpha) {
  RawImage image = PaintRaw(2, 1, [](int x, int) { return 10 + x; });
  image.ToColour(true);
  EXPECT_THAT(image.Bytes(), ElementsAre(10, 10, 10, 255, 11, 11, 11, 255));
  image.ToColour(false);
  EXPECT_THAT(image.Bytes(), ElementsAre(10, 10, 10, 11, 11, 11));
}

TEST(PhotoLimits, BoundSideAndAspect) {
  EXPECT_TRUE(IsWithinLimits(RawImage(3000, 100, 1)));
  EXPECT_FALSE(IsWithinLimits(RawImage(3001, 100, 1)));
  EXPECT_FALSE(IsWithinLimits(RawImage(100, 99, 1)));

  // Declared before the setters, whose changes would otherwise reach later tests.
  const ScopedNoPhotoLimits restoreAfterwards;
  SetMinSide(-3);
  SetMaxAspect(0.5);
  EXPECT_EQ(MinSide(), 0);
  EXPECT_EQ(MaxAspect(), 1.0);
  EXPECT_FALSE(IsWithinLimits(RawImage()));
}

}  // namespace
}  // namespace TavIpLib::Photo
