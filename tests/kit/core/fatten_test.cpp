
#include <tavip/kit/core/fatten.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using Fattening = KitTest;

TEST_F(Fattening, EachDirectionGivesItsShapeAndSparesTheLastColumn) {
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

TEST_F(Fattening, ShortAndLongDistancesReachAcrossWords) {
  for (const int width : kAwkwardWidths) {
    for (const int left : {0, 7, 20}) {
      const PixelGrid grid = RandomGrid(width, 20, left, 0.03);
      const auto page = Picture(grid);
      FattenSides(*page, left, 8, 0, 0, false);
      EXPECT_THAT(page, LooksLike(PixelGrid::Where(width, 20, [&](int x, int y) {
                    bool black = grid.IsBlack(x, y);
                    for (int i = -8; i <= left && x < width - 1; ++i)
                      black |= grid.IsBlack(x + i, y);
                    return black;
                  })));
    }
  }
}

TEST_F(Fattening, ThinsSmearsAndMasks) {
  const auto page = Picture({".####..##."});
  Thin(page.Handle(), 1, kFattenAcross);
  EXPECT_THAT(page, LooksLike({"..##......"}));
  EXPECT_TRUE(HasWhitePadding(*page));
  EXPECT_EQ(SmearRight(page.Handle(), 2), page.Handle());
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

}  // namespace
}  // namespace Ostrem
