/*
 * Covers three fax clean-ups: doubling the rows of half-resolution pages, closing blank gaps and
 * erasing the sender's header line. Pages are drawn pixel by pixel just inside and just outside a
 * limit, so a changed threshold shows up as a wrong grid or a wrong return value.
 */
#include <tavip/kit/api/kit.h>

#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using Fax = KitTest;

TEST_F(Fax, StretchingDoublesTheRowsAndSmoothsSteps) {
  const auto page = Picture({".#...", "..#..", "....."});
  // The first call finds no half resolution and returns 0 without an image; 204 by 98 dpi then
  // qualifies.
  EXPECT_EQ(FaxStretch(page.Handle(), kStretchOnlyHalfResolution), 0);
  page->horizontalDpi = 204;
  page->verticalDpi = 98;
  const ScopedImage stretched(FaxStretch(page.Handle(), kStretchOnlyHalfResolution));
  // Where the pixel steps from column 1 to column 2, the two rows next to the step get both
  // pixels.
  EXPECT_THAT(stretched, LooksLike({".#...", ".##..", ".##..", "..#..", ".....", "....."}));
  EXPECT_EQ(stretched->verticalDpi, 196);
  EXPECT_EQ(stretched->horizontalDpi, 204);
  // Doubling 16384 rows would give 32768, too many for a signed 16-bit height.
  EXPECT_EQ(FaxStretch(BlankPicture(1, 16384).Handle(), 0), kErrBadArgument);
}

// Rows with `dots` black pixels, every other one; a negative row is shifted so as to share none.
PixelGrid DottedRows(std::initializer_list<int> rows, int dots = 71) {
  PixelGrid page(200, 100);
  for (const int row : rows) {
    for (int i = 0; i < dots; ++i) page.Set(2 * i + (row < 0), std::abs(row));
  }
  return page;
}

TEST_F(Fax, OnlyShortGapsBetweenMatchingRowsAreClosed) {
  PixelGrid ruled(200, 100);
  ruled.Fill({0, 5, 199, 5});
  ruled.Fill({0, 9, 199, 9});
  // Between rows 5 and 46 lie 40 blank rows, which are removed; 41 are too many. In the first case
  // 40 and 2 rows go, so row 99 ends at 57 with its own gap intact. Matching also needs 71 shared
  // pixels, as 70 fail, and solid rules are left alone.
  const std::pair<PixelGrid, PixelGrid> cases[] = {
      {DottedRows({5, 46, 49, -99}), DottedRows({5, 6, 7, -57})},
      {DottedRows({5, 47}), DottedRows({5, 47})},
      {DottedRows({5, -9}), DottedRows({5, -9})},
      {DottedRows({5, 9}, 70), DottedRows({5, 9}, 70)},
      {ruled, ruled}};
  for (const auto& [before, after] : cases) {
    const auto page = Picture(before);
    EXPECT_EQ(RemoveBlankLines(page.Handle()), before != after);
    EXPECT_THAT(page, LooksLike(after));
  }
}

TEST_F(Fax, AHeaderIsErasedAsFarAsTheModeSays) {
  const auto draw = [](int characters, bool rule, bool speckAbove) {
    PixelGrid page(200, 80);
    for (int i = 0; i < characters; ++i) page.Fill(MakeRect(10 * i, 21, 10 * i + 5, 30));
    page.Fill({100, 19, 190, 32}, rule);
    page.Set(3, 17, speckAbove);
    page.Fill({0, 33, 199, 70});
    return page;
  };
  // The modes build on each other: first the characters go, then the rule beside them, then the
  // speck above.
  const std::pair<int, PixelGrid> cases[] = {{kHeaderDetectOnly, draw(6, true, true)},
                                             {kHeaderCharacters, draw(0, true, true)},
                                             {kHeaderBand, draw(0, false, true)},
                                             {kHeaderAndAbove, draw(0, false, false)}};
  std::uint32_t found = 0;
  for (const auto& [mode, expected] : cases) {
    const auto page = Picture(draw(6, true, true));
    EXPECT_EQ(RemoveHeader(page.Handle(), mode, &found), 1);
    // The upper half holds the character height, 10 rows, and the lower half the baseline, row 30.
    EXPECT_EQ(found, 10u << 16 | 30);
    EXPECT_THAT(page, LooksLike(expected)) << mode;
  }
  EXPECT_EQ(RemoveHeader(Picture(draw(5, true, true)).Handle(), kHeaderBand, &found), 0);
  EXPECT_EQ(found, 0);
}

TEST_F(Fax, OfTwoBaselinesWithAsManyCharactersTheLowerIsTheHeaders) {
  PixelGrid page(200, 80);
  for (int i = 0; i < 6; ++i)
    page.Fill(MakeRect(10 * i, 21 + i % 2 * 2, 10 * i + 5, 30 + i % 2 * 2));
  std::uint32_t found = 0;
  EXPECT_EQ(RemoveHeader(Picture(page).Handle(), kHeaderDetectOnly, &found), 1);
  EXPECT_EQ(found, 10u << 16 | 32);
}

// Characters of 24 rows are the tallest a header may have. Objects of 25 rows are kept and weigh
// against the baseline, but never make a header of their own; taller ones are passed over.
TEST_F(Fax, AHeaderIsAtMostTwentyFourRowsTallAndTallerObjectsOnlyWeighAgainstIt) {
  const struct {
    int height;
    int tallHeight;
    int tallCount;
    std::uint32_t found;
  } cases[] = {
      {24, 0, 0, 24u << 16 | 43},   {25, 0, 0, 0},   {26, 0, 0, 0},
      {24, 25, 11, 24u << 16 | 43}, {24, 25, 12, 0}, {24, 26, 12, 24u << 16 | 43},
  };
  for (const auto& [height, tallHeight, tallCount, expected] : cases) {
    SCOPED_TRACE(testing::Message() << height << ", " << tallCount << " of " << tallHeight);
    PixelGrid page(200, 80);
    for (int i = 0; i < 6 + tallCount; ++i) {
      const int rows = i < 6 ? height : tallHeight;
      page.Fill(MakeRect(6 * i, 44 - rows, 6 * i + 3, 43));
    }
    // Starting at 1 proves that a call without a find writes 0.
    std::uint32_t found = 1;
    EXPECT_EQ(RemoveHeader(Picture(page).Handle(), kHeaderDetectOnly, &found), expected != 0);
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace TavIpTest
