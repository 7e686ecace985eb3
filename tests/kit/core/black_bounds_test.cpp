
/*
 * Checks how rectangles are fitted to black and white areas, on small drawn pages where the
 * expected corners can be read off the rows. Tightening, growing and trimming rewrite the
 * rectangle they are given and count its right and bottom edges as inside, while the union treats
 * a rectangle without width as empty.
 */
#include <tavip/kit/core/black_bounds.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using BlackBounds = KitTest;

TEST_F(BlackBounds, TightensToTheBlackInsideTheRectangle) {
  const auto page = Picture({"#.........", "...#......", ".......#..", ".........."});
  tag_RECT rect{1, -5, 99, 99};
  EXPECT_EQ(CountBlackColumns(page.Handle(), &rect), 2);
  EXPECT_EQ(TightenRect(page.Handle(), &rect, true), 1);
  EXPECT_EQ(rect, (tag_RECT{3, 1, 7, 2}));
  // Columns 4 to 6 hold no black, so the result is 0 and the four sides are set to -1.
  rect = {4, 0, 6, 3};
  EXPECT_EQ(TightenRect(page.Handle(), &rect, true), 0);
  EXPECT_EQ(rect, (tag_RECT{-1, -1, -1, -1}));
}

TEST_F(BlackBounds, ColumnsAreCountedFromTheLeftEdgeUpToAndIncludingTheRight) {
  const auto page = Picture({"#..#.#", "..#..#"});
  const struct {
    tag_RECT rect;
    int columns;
  } cases[] = {{{0, 0, 5, 1}, 4}, {{1, 0, 3, 1}, 2}, {{3, 0, 3, 0}, 1},
               {{2, 0, 4, 0}, 1}, {{0, 1, 5, 1}, 2}, {{4, 0, 4, 1}, 0}};
  for (const auto& [rect, columns] : cases) {
    tag_RECT area = rect;
    EXPECT_EQ(CountBlackColumns(page.Handle(), &area), columns)
        << rect.left << ".." << rect.right << ", " << rect.top << ".." << rect.bottom;
  }
}

TEST_F(BlackBounds, SidesGrowAndShrinkUntilTheirLineStopsThem) {
  const auto frame = Picture({"#######", "#.....#", "#.....#", "#.....#", "#######"});
  tag_RECT rect{3, 2, 3, 2};
  const tag_RECT limit{0, 0, 5, 4};
  // Column 5 is white, yet the right side stops at 4, one short of the limit. GrowToWhite below
  // differs in that its sides end on the white line itself.
  GrowToBlack(frame.Handle(), &rect, &limit);
  EXPECT_EQ(rect, (tag_RECT{1, 1, 4, 3}));
  rect = WholePage(*frame);
  TrimBlackSides(frame.Handle(), &rect, nullptr, 40);
  EXPECT_EQ(rect, (tag_RECT{1, 1, 5, 3}));

  rect = {2, 1, 2, 1};
  GrowToWhite(Picture({".....", ".###.", "....."}).Handle(), &rect, nullptr);
  EXPECT_EQ(rect, (tag_RECT{0, 0, 4, 2}));
}

TEST(Rectangles, AUnionIgnoresEmptyOnesAndTouchingOnesAreApart) {
  const tag_RECT a{0, 0, 4, 4}, b{4, 2, 9, 6}, line{20, 0, 20, 9};
  tag_RECT both;
  // The && makes the first union fill both before the second one reads it.
  EXPECT_TRUE(UnionRect(both, &a, &b) && UnionRect(both, &line, &both));
  EXPECT_EQ(both, (tag_RECT{0, 0, 9, 6}));
  EXPECT_TRUE(RectsApart(a, b, 0));
  EXPECT_FALSE(RectsApart(a, b, -1));
}

}  // namespace
}  // namespace Ostrem
