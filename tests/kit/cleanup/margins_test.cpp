/*
 * Checks how a page is measured, cropped, shifted and aligned by the white margins round its black
 * content. Three tests share one small mark with margins of 2 left, 2 right, 1 above and 2 below,
 * and compare the resulting picture as well as the returned code.
 */
#include <tavip/kit/api/kit.h>

#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using Margins = KitTest;

const PixelGrid kMark = {"......",  //
                         "..##..",  //
                         "..#...",  //
                         "......",  //
                         "......"};

TEST_F(Margins, AreMeasuredWhateverThePaddingHolds) {
  for (const int width : kAwkwardWidths) {
    const auto page =
        Picture(PixelGrid::Where(width, 9, [&](int x, int y) { return x != width / 3 || y != 2; }));
    // Inverting leaves the one white pixel as the only black one. On row 2 of 9 it has 2 rows
    // above and 6 below.
    ZRM_ImageInvert(page.Handle());
    tag_MARGINS margins;
    EXPECT_EQ(ZRM_GetImageMargins(page.Handle(), &margins), 1);
    EXPECT_EQ(margins,
              (tag_MARGINS{ToCoordinate(width / 3), 2, ToCoordinate(width - width / 3 - 1), 6}));
    EXPECT_THAT(ScopedImage(ZRM_CropImage(page.Handle(), 0, 0, 0, 0)), LooksLike({"#"}));
  }
}

TEST_F(Margins, OfABlankPageSpanItAndCannotBeCropped) {
  const auto page = BlankPicture(20, 10);
  tag_MARGINS margins;
  EXPECT_EQ(ZRM_GetImageMargins(page.Handle(), &margins), 0);
  // With no black to stop at, each margin spans the full 20 columns or 10 rows.
  EXPECT_EQ(margins, (tag_MARGINS{20, 10, 20, 10}));
  EXPECT_EQ(ZRM_CropImage(page.Handle(), 1, 1, 1, 1), kErrBadHandle);
  EXPECT_EQ(ZRM_GetImageMargins(page.Handle(), nullptr), kErrBadArgument);
}

TEST_F(Margins, CanBeAddedCutOrKept) {
  const auto page = Picture(kMark);
  page->verticalDpi = 100;
  const auto crop = [&](int left, int right, int top, int bottom) {
    return ScopedImage(ZRM_CropImage(page.Handle(), left, right, top, bottom));
  };
  // The mark is 2 by 2, so the result has 1 + 2 + 2 columns and 0 + 2 + 1 rows.
  EXPECT_THAT(crop(1, 2, 0, 1), LooksLike({".##..", ".#...", "....."}));
  EXPECT_THAT(crop(-1, 0, 0, 0), LooksLike({"#", "."}));
  EXPECT_THAT(crop(kKeepMargin, kKeepMargin, 0, -1), LooksLike({"..##.."}));
  EXPECT_THAT(crop(0x8300, 1, 0, 0), LooksLike({"...##.", "...#.."}));
  // The result stays six columns wide, so five white ones leave room for only the first column of
  // the mark.
  EXPECT_THAT(crop(5, kKeepMargin, 0, 0), LooksLike({".....#", ".....#"}));
  EXPECT_EQ(crop(0, 0, 0, 0)->verticalDpi, 100);
  // A left margin of -2 would cut away both columns of the mark.
  for (const int left : {-2, 32766, 65536}) {
    EXPECT_EQ(crop(left, 0, 0, 0).Handle(), kErrBadArgument) << left;
  }
  const ProgressLog cancelling(1);
  EXPECT_EQ(crop(0, 0, 0, 0).Handle(), kErrCancelled);
}

TEST_F(Margins, RegistrationMovesTheContentWithinItsPage) {
  const auto page = Picture(kMark);
  // The mark already starts at column 2, row 1, so nothing moves.
  EXPECT_EQ(RegisterImage(page.Handle(), 2, 1), 0);
  EXPECT_EQ(RegisterImage(page.Handle(), 0, 3), 1);
  EXPECT_THAT(page, LooksLike({"......", "......", "......", "##....", "#....."}));
}

TEST_F(Margins, AlignmentFollowsTheModelAsFarAsTheContentFits) {
  const auto model = Picture({"....", "...#", "....", "...."});
  // The model's mark starts at column 3 of 4, where two columns do not fit, so the content stops
  // at column 2.
  EXPECT_THAT(ScopedImage(ZRM_AlignToImage(Picture(kMark).Handle(), model.Handle())),
              LooksLike({"....", "..##", "..#.", "...."}));
  EXPECT_EQ(ZRM_AlignToImage(BlankPicture(3, 3).Handle(), model.Handle()), 0);
}

}  // namespace
}  // namespace TavIpTest
