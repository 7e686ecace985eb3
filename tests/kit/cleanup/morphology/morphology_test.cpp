/*
 * Checks the kit's dilation, erosion, outline, skeleton and smoothing on small drawn shapes, a
 * thick bar and a page of text. Grids are turned into pictures, run through one kit call and
 * turned back into grids for comparison. The last test cancels a skeleton at one progress report
 * after another, to show that the rule slots are empty again however early the work ends.
 */
#include <tavip/kit/api/kit.h>
#include <tavip/kit/cleanup/morphology/rules.h>

#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using Morphology = KitTest;

PixelGrid Negative(const PixelGrid& grid) {
  return PixelGrid::Where(grid.Width(), grid.Height(),
                          [&](int x, int y) { return !grid.IsBlack(x, y); });
}

// Only a negative result fails the check, so a call that changes nothing may still pass. The
// caller's grid stays as it was, since the work is done on a picture made from it.
PixelGrid Morphed(const PixelGrid& before, int type, int amount, int direction) {
  const auto page = Picture(before);
  EXPECT_GE(ZRM_ImageMorphology(page.Handle(), type, amount, direction), 0);
  return page;
}

int CountObjects(const PixelGrid& grid) {
  const auto page = Picture(grid);
  int count = 0;
  ForEachObject(*page, WholePage(*page), nullptr, [&](const tag_OBJECT&) { ++count; });
  return count;
}

// A direction names the side on which a pixel's black neighbour must lie, so black grows the
// opposite way: kFromRight blackens the pixel to the left of the dot. Eroding the negative must
// give the negative of the same shape.
TEST_F(Morphology, DilationSpreadsADotAndErosionAHole) {
  const struct {
    int direction;
    PixelGrid shape;
  } cases[] = {
      {kFattenAcross, {"...", "###", "..."}},
      {kFattenUpAndDown, {".#.", ".#.", ".#."}},
      {kFattenCross, {".#.", "###", ".#."}},
      {kFattenBox, {"###", "###", "###"}},
      {kMorphDiagonal, {"#.#", ".#.", "#.#"}},
      {5, {"...", ".#.", "..."}},
      {kFromAbove | kFromRight, {"...", "##.", ".#."}},
      {kFromBelow | kFromAboveLeft, {".#.", ".#.", "..#"}},
      {kFromLeft | kFromAboveRight, {"...", ".##", "#.."}},
      {kFromBelowLeft, {"..#", ".#.", "..."}},
      {kFromBelowRight, {"#..", ".#.", "..."}},
  };
  const PixelGrid dot = PixelGrid::Where(7, 7, [](int x, int y) { return x == 3 && y == 3; });
  for (const auto& test : cases) {
    const PixelGrid dilated = Morphed(dot, kMorphDilate, 1, test.direction);
    const PixelGrid eroded = Morphed(Negative(dot), kMorphErode, 1, test.direction);
    // The comparison below sees only the 3 by 3 window round the dot at (3, 3). The count catches
    // black that dilation leaves outside it.
    EXPECT_EQ(dilated.CountBlack(), test.shape.CountBlack()) << test.direction;
    for (const PixelGrid& result : {dilated, Negative(eroded)}) {
      EXPECT_THAT(
          PixelGrid::Where(3, 3, [&](int x, int y) { return result.IsBlack(x + 2, y + 2); }),
          LooksLike(test.shape))
          << test.direction;
    }
  }
}

TEST_F(Morphology, TheAmountRepeatsARuleUntilNothingIsLeftToDo) {
  const PixelGrid dot = {"#.....", "......"};
  EXPECT_THAT(Morphed(dot, kMorphDilate, 0, kFromLeft), LooksLike(dot));
  EXPECT_THAT(Morphed(dot, kMorphDilate, 3, kFromLeft), LooksLike({"####..", "......"}));
  // Six columns are full after five passes, so the work has to end once a pass changes nothing;
  // counting on to INT32_MAX would take far too long.
  EXPECT_THAT(Morphed(dot, kMorphDilate, INT32_MAX, kFromLeft), LooksLike({"######", "......"}));
}

TEST_F(Morphology, AnOutlineKeepsInnerCornersOnlyOnRequest) {
  const PixelGrid shape = {".####", "#####", "#####", "#####"};
  // The pixel at (1, 1) has black on all four sides and touches white only diagonally, at (0, 0).
  // It is cleared by default and kept with kOutlineWithCorners.
  EXPECT_THAT(Morphed(shape, kMorphOutline, 1, 0), LooksLike({".####", "#...#", "#...#", "#####"}));
  EXPECT_THAT(Morphed(shape, kMorphOutline, 1, kOutlineWithCorners),
              LooksLike({".####", "##..#", "#...#", "#####"}));
}

TEST_F(Morphology, TheSkeletonOfABarIsItsMiddleLine) {
  PixelGrid bar(200, 21);
  bar.Fill({5, 3, 190, 17});
  bar.Set(100, 8, false);  // a pinhole, which must not become a loop
  const PixelGrid skeleton = Morphed(bar, kMorphSkeleton, 1, 0);
  EXPECT_EQ(CountObjects(skeleton), 1);
  // The bar fills rows 3 to 17, so its middle is row 10. The columns near both ends are not
  // judged, because thinning also works inwards from there.
  for (int y = 0; y < 21; ++y) {
    for (int x = 20; x < 175; ++x) ASSERT_EQ(skeleton.IsBlack(x, y), y == 10) << x << ", " << y;
  }
}

TEST_F(Morphology, TheSkeletonOfTextKeepsEveryLetterInOnePiece) {
  const PixelGrid text(DrawTextPage({.width = 700, .height = 300, .margin = 20, .points = 20}));
  const PixelGrid skeleton = Morphed(text, kMorphSkeleton, 1, 0);
  EXPECT_EQ(CountObjects(skeleton), CountObjects(text));
  EXPECT_LT(skeleton.CountBlack(), text.CountBlack() / 3);
}

TEST_F(Morphology, SmoothingTrimsBumpsAndFillsNotchesInTheOrderAsked) {
  const auto smoothed = [](const PixelGrid& before, int mode) {
    const auto page = Picture(before);
    const int changed = ZRM_SmoothChar(page.Handle(), mode);
    // The call must return exactly 1 when the picture changed and 0 when it did not.
    EXPECT_EQ(changed, before != page);
    return PixelGrid(page);
  };
  EXPECT_THAT(smoothed({"..#.......", "######.###", "##########"}, 0),
              LooksLike({"..........", "##########", "##########"}));

  const PixelGrid teeth = {".#.#.", "#####"};
  // By default notches go first: the gap between the teeth is filled, and the three pixels now
  // side by side are no longer a bump. With bumps first, both teeth go and no notch is left to
  // fill.
  EXPECT_THAT(smoothed(teeth, 0), LooksLike({".###.", "#####"}));
  EXPECT_THAT(smoothed(teeth, kSmoothBumpsFirst), LooksLike({".....", "#####"}));

  const PixelGrid cornerBump = {"#..", "###"};
  // Each corner shape is also tried with the flag for the other kind, which must leave it alone.
  EXPECT_THAT(smoothed(cornerBump, kSmoothCornerNotches), LooksLike(cornerBump));
  EXPECT_THAT(smoothed(cornerBump, kSmoothCornerBumps), LooksLike({"...", "###"}));

  const PixelGrid cornerNotch = {"##...", "##.##", "#####"};
  EXPECT_THAT(smoothed(cornerNotch, kSmoothCornerBumps), LooksLike(cornerNotch));
  EXPECT_THAT(smoothed(cornerNotch, kSmoothCornerNotches), LooksLike({"##...", "#####", "#####"}));
}

TEST_F(Morphology, ACancelAtAnyPointLeavesNoRuleSlotBehind) {
  PixelGrid bar(12, 600);
  bar.Fill({2, 2, 8, 590});
  ZrmResult result = kErrCancelled;
  int cancelAt = 0;
  // Every round starts from a fresh picture and cancels one report later, until a run finishes
  // before its cancel is due.
  while (result == kErrCancelled) {
    const ProgressLog log(++cancelAt);
    result = ZRM_ImageMorphology(Picture(bar).Handle(), kMorphSkeleton, 1, 0);
    for (int slot = 1; slot <= kRuleSlots; ++slot) ASSERT_TRUE(RulesInSlot(slot).empty());
    // A cancelled run must report nothing after the cancel. The finished run made one report fewer
    // than the cancel needed.
    EXPECT_EQ(std::ssize(log.Reports()), result == kErrCancelled ? cancelAt : cancelAt - 1);
  }
  EXPECT_EQ(result, 1);
  // Guards against a loop that ends too soon to have tried many cancel points.
  EXPECT_GT(cancelAt, 10);
}

}  // namespace
}  // namespace TavIpTest
