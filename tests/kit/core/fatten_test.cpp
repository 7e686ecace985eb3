
/*
 * Compares fattening, smearing and thinning with a plain per-pixel model or with small drawn
 * pages. The routines change the page in place, so the tests keep the untouched pixels in a
 * PixelGrid or draw a new page for the next case. Pages taller than 512 rows let a progress
 * report, and so a cancel, fall in the middle of the work.
 */
#include <tavip/kit/core/fatten.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using Fattening = KitTest;

TEST_F(Fattening, EachDirectionGivesItsShapeAndSparesTheLastColumn) {
  // The box blackens column 4 in rows 0 and 2 but not column 5, although up-and-down and the cross
  // do blacken it there. Direction 4 changes nothing and still returns 1.
  const std::pair<int, PixelGrid> cases[] = {{kFattenAcross, {"......", "###.##", "......"}},
                                             {kFattenUpAndDown, {".#...#", ".#...#", ".#...#"}},
                                             {kFattenCross, {".#...#", "###.##", ".#...#"}},
                                             {kFattenBox, {"###.#.", "###.##", "###.#."}},
                                             {4, {"......", ".#...#", "......"}}};
  for (const auto& [direction, expected] : cases) {
    const auto page = Picture({"......", ".#...#", "......"});
    EXPECT_EQ(Fatten(page.Handle(), 1, direction), 1);
    EXPECT_THAT(page, LooksLike(expected));
  }
}

TEST_F(Fattening, ShortAndLongReachesCrossTheEndsOfWords) {
  for (const int width : kAwkwardWidths) {
    for (const int left : {0, 1, 5, 20}) {
      const int right = left + 1;
      const PixelGrid before = RandomGrid(width, 40, width, 0.03);
      const auto page = Picture(before);
      FattenSides(*page, left, right, 0, 0, true);
      EXPECT_THAT(page, LooksLike(PixelGrid::Where(width, 40, [&](int x, int y) {
                    bool black = before.IsBlack(x, y);
                    // Black spreads by left columns to the left and by right columns to the right:
                    // with 1 and 2, a pixel at 10 blackens 9 to 12. The last column takes no part
                    // and keeps its old value.
                    for (int from = x - right; from <= x + left && x < width - 1; ++from) {
                      black |= before.IsBlack(from, y);
                    }
                    return black;
                  })));
      EXPECT_TRUE(HasWhitePadding(*page));
    }
  }
}

TEST_F(Fattening, SmearsAcrossWordsAndFattensColumnsAcrossReports) {
  for (const int width : kAwkwardWidths) {
    for (const int distance : {0, 1, 14, 63, 64, 100}) {
      const PixelGrid before = RandomGrid(width, 12, width, 0.02);
      const auto page = Picture(before);
      SmearRight(page.Handle(), distance);
      EXPECT_THAT(page, LooksLike(PixelGrid::Where(width, 12, [&](int x, int y) {
                    bool black = false;
                    // Unlike FattenSides, a smear does reach the last column. At distance 14 a
                    // pixel at 3 blackens 3 to 17.
                    for (int from = x - distance; from <= x; ++from)
                      black |= before.IsBlack(from, y);
                    return black;
                  })));
      EXPECT_TRUE(HasWhitePadding(*page));
    }
  }
  const PixelGrid before = RandomGrid(71, 520, 1, 0.1);
  const auto page = Picture(before);
  FattenSides(*page, 0, 0, 1, 2, true);
  EXPECT_THAT(page, LooksLike(PixelGrid::Where(71, 520, [&](int x, int y) {
                bool black = false;
                // One row up and two down: black in row 511 must reach rows 510 to 513, on both
                // sides of the border at 512.
                for (int from = y - 2; from <= y + 1; ++from) black |= before.IsBlack(x, from);
                return black;
              })));
}

TEST_F(Fattening, ThinsSmearsAndMasks) {
  const auto page = Picture({".####..##."});
  Thin(page.Handle(), 1, kFattenAcross);
  EXPECT_THAT(page, LooksLike({"..##......"}));
  EXPECT_TRUE(HasWhitePadding(*page));
  EXPECT_EQ(SmearRight(page.Handle(), 2), page.Handle());
  // The smear has left 2 to 5 black, fattening makes that 1 to 6, and the mask lets 1, 3, 4 and 6
  // through.
  FattenAndMask(page.Handle(), Picture({"##.##.###."}).Handle(), 1);
  EXPECT_THAT(page, LooksLike({".#.##.#..."}));
  SmearRight(page.Handle(), 99);
  EXPECT_THAT(page, LooksLike({".#########"}));
}

TEST_F(Fattening, ACancelKeepsTheRowsDoneSoFar) {
  const auto page = Picture(PixelGrid::Where(3, 600, [](int x, int) { return x == 1; }));
  const ProgressLog log(1);
  EXPECT_EQ(FattenSides(page.Handle(), 1, 0, 0, 0, true), kErrCancelled);
  EXPECT_TRUE(IsBlackAt(*page, 0, 511));
  EXPECT_FALSE(IsBlackAt(*page, 0, 512));
}

TEST_F(Fattening, ACancelledThinningKeepsTheColoursOfThePage) {
  const PixelGrid before = RandomGrid(520, 520, 3, 0.7, 4);
  const PixelGrid thinned = [&] {
    const auto page = Picture(before);
    Thin(page.Handle(), 1, kFattenAcross);
    return PixelGrid(page);
  }();
  // Thinning across takes nothing from neighbouring rows, so a half-done page is simply 512
  // thinned rows above untouched ones.
  const PixelGrid halfThinned = PixelGrid::Where(520, 520, [&](int x, int y) {
    return y < 512 ? thinned.IsBlack(x, y) : before.IsBlack(x, y);
  });
  // The reports come before thinning, after row 511 and after thinning.
  const std::pair<int, const PixelGrid&> cases[] = {{1, before}, {2, halfThinned}, {3, thinned}};
  for (const auto& [cancelAt, expected] : cases) {
    const auto page = Picture(before);
    const ProgressLog log(cancelAt);
    // Even a cancel at the last report, when the page is fully thinned, returns kErrCancelled.
    EXPECT_EQ(Thin(page.Handle(), 1, kFattenAcross), kErrCancelled);
    EXPECT_THAT(page, LooksLike(expected)) << "cancelled at report " << cancelAt;
    EXPECT_TRUE(HasWhitePadding(*page));
  }
}

}  // namespace
}  // namespace Ostrem
