/*
 * Draws synthetic screens from functions of x and y and checks how cells of 24 by 24 pixels are
 * classified and what is then removed. The first test calls the classifier directly on the middle
 * cell of a 3 by 3 arrangement; the others go through the removal call and compare pixels. Several
 * patterns sit right at a threshold, so they must not be altered casually.
 */
#include <functional>

#include <tavip/kit/api/cleanup.h>
#include <tavip/kit/cleanup/morphology/rules.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using HalftoneRemoval = KitTest;

// A chequerboard of 2 by 2 blocks is exactly half black. One more pixel in every 4 by 4 square
// makes it 9 of 16, over half.
bool Chequer(int x, int y) {
  return (x / 2 + y / 2) % 2 == 0 || (x % 4 == 2 && y % 4 == 0);
}

bool SmallDots(int x, int y) {
  return x % 3 < 2 && y % 3 == 0;
}

TEST_F(HalftoneRemoval, ClassifiesCellsWithoutChangingThem) {
  const struct {
    const char* what;
    std::function<bool(int, int)> isBlack;
    int expected;
  } cases[] = {
      {"solid", [](int, int) { return true; }, kCellPlain},
      {"thick strokes", [](int x, int) { return x % 12 < 6; }, kCellPlain},
      {"two lone pixels", [](int x, int y) { return x % 12 == 3 && y % 24 == 5; }, kCellPlain},
      {"three", [](int x, int y) { return x % 8 == 3 && y % 24 == 5; }, kCellDotted},
      {"only lone pixels", [](int x, int y) { return x & y & 1; }, kCellDotted},
      {"small dots", SmallDots, kCellLight},
      // Both have runs of 2 pixels either way; only the number of run starts, in both directions
      // together, tells them apart.
      {"108 starts of short runs", [](int x, int y) { return x % 4 < 2 && y % 4 < 2; }, kCellLight},
      {"90 starts of short runs", [](int x, int y) { return x % 4 < 2 && y % 4 < 2 && y % 24 > 1; },
       kCellPlain},
      {"over half black", Chequer, kCellDense},
      {"thin upright strokes", [](int x, int) { return x % 4 != 0; }, kCellDense},
  };
  // Matches a black pixel whose eight neighbours are white. Two of them in a cell leave it plain,
  // three make it dotted.
  const ScopedRuleSlot lone({"WWW/WBW/WWW"}, kRuleAlone);
  for (const auto& test : cases) {
    const PixelGrid grid = PixelGrid::Where(72, 72, test.isBlack);
    const ScopedImage page = Picture(grid);
    EXPECT_EQ(ClassifyHalftoneCell(*page, 24, 24, lone.Slot()), test.expected) << test.what;
    EXPECT_THAT(page, LooksLike(grid));
  }
}

TEST_F(HalftoneRemoval, ReachesTwoCellsBeyondTheScreenAndNoFurther) {
  PixelGrid dirty =
      PixelGrid::Where(130, 24, [](int x, int y) { return x < 24 && y < 22 && SmallDots(x, y); });
  PixelGrid expected(130, 24);
  // The screen fills the first cell, columns 0 to 23. This dot lies in the third, 48 to 71, and
  // goes; the next one starts in the fourth, at column 72 or beyond, and stays.
  dirty.Fill({66, 10, 68, 12});
  dirty.Fill({74, 10, 76, 12});
  expected.Fill({74, 10, 76, 12});
  const ScopedImage page = Picture(dirty);
  EXPECT_EQ(ZRM_RemoveHalftone(page.Handle(), nullptr), 1);
  EXPECT_THAT(page, LooksLike(expected));
  // A second call finds nothing more to do, so the surviving dot is not taken for a screen.
  EXPECT_EQ(ZRM_RemoveHalftone(page.Handle(), nullptr), 0);
}

TEST_F(HalftoneRemoval, AStrokeOnAScreenSurvivesWhereverTheCallIsCancelled) {
  PixelGrid dirty = PixelGrid::Where(96, 96, Chequer);
  dirty.Fill({40, 0, 43, 95});
  ZrmResult result = kErrCancelled;
  // Each round cancels one step later, on a fresh page, until a call completes. The stroke must be
  // there after the cancelled calls too, not only in the finished result.
  for (int step = 1; result == kErrCancelled; ++step) {
    const ScopedImage page = Picture(dirty);
    const ProgressLog log(step);
    result = ZRM_RemoveHalftone(page.Handle(), nullptr);
    for (int y = 2; y < 94; ++y) ASSERT_TRUE(IsBlackAt(*page, 41, y)) << step;
  }
  EXPECT_EQ(result, 1);
}

// A dense screen is opened by a 3 x 3 square: what is thinner goes, what is as thick stays whole.
TEST_F(HalftoneRemoval, ADenseScreenKeepsOnlyWhatIsThreePixelsThick) {
  PixelGrid dirty = PixelGrid::Where(96, 96, Chequer);
  dirty.Fill({20, 0, 22, 95});
  dirty.Fill({60, 0, 61, 95});
  dirty.Fill({0, 40, 95, 42});
  const ScopedImage page = Picture(dirty);
  EXPECT_EQ(ZRM_RemoveHalftone(page.Handle(), nullptr), 1);
  // Away from the page's edges and from where the strokes cross, which keep a few crumbs.
  int wrong = 0;
  for (int y = 2; y < 92; ++y) {
    // These rows surround the horizontal stroke at 40 to 42 and would be counted as wrong.
    if (y >= 36 && y <= 46) continue;
    // Only the upright stroke of three columns may remain; the one at 60 to 61 is too thin.
    for (int x = 0; x < 96; ++x) wrong += IsBlackAt(*page, x, y) != (x >= 20 && x <= 22);
  }
  EXPECT_EQ(wrong, 0);
  for (int x = 2; x < 92; ++x) EXPECT_TRUE(IsBlackAt(*page, x, 41)) << x;
}

// Lines of one pixel in every cell: three across it and one short one, so that the cell holds 74
// or 75 starts of runs down the page, or across it.
TEST_F(HalftoneRemoval, ACellOfShortRunsNeedsSeventyFiveStartsOfThemInOneDirection) {
  // Three full lines give 3 * 24 = 72 run starts per cell, and the short line adds its own length:
  // 2 makes 74, 3 makes 75.
  const auto down = [](int shortLine) {
    // Captured by value, because the returned function outlives the parameter.
    return [=](int x, int y) {
      return y % 24 == 2 || y % 24 == 6 || y % 24 == 10 || (y % 24 == 14 && x % 24 < shortLine);
    };
  };
  const auto across = [](int shortLine) {
    return [=](int x, int y) {
      return x % 24 == 1 || x % 24 == 5 || x % 24 == 9 || (x % 24 == 13 && y % 24 < shortLine);
    };
  };
  const struct {
    const char* what;
    std::function<bool(int, int)> isBlack;
    ZrmResult expected;
  } cases[] = {{"74 down", down(2), 0},
               {"75 down", down(3), 1},
               {"74 across", across(2), 0},
               {"75 across", across(3), 1}};
  for (const auto& [what, isBlack, expected] : cases) {
    const PixelGrid grid = PixelGrid::Where(72, 72, isBlack);
    const ScopedImage page = Picture(grid);
    EXPECT_EQ(ZRM_RemoveHalftone(page.Handle(), nullptr), expected) << what;
    // The page may differ from the original only when the call reports a change.
    EXPECT_EQ(PixelGrid(page) == grid, expected == 0) << what;
  }
}

TEST_F(HalftoneRemoval, TakesTheWidestPage) {
  // A height of 24 makes a single row of cells.
  const ScopedImage page = Picture(PixelGrid::Where(kMaxImageSize, 24, SmallDots));
  EXPECT_EQ(ZRM_RemoveHalftone(page.Handle(), nullptr), 1);
  EXPECT_EQ(PixelGrid(page).CountBlack(), 0);
}

}  // namespace
}  // namespace Ostrem
