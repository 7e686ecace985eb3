/*
 * Compares area operations with pixel models and hand-drawn results. Rectangles are checked
 * against ModelOp over random images, offsets and operations; seed fills, which follow connected
 * black pixels from a starting point, against FillModelOp and drawings. There are two models
 * because a fill settles clashing operation bits in another order. Several tests also compare the
 * source or page afterwards, since a refused call must change nothing and a copying fill must
 * leave its source as it found it.
 */
#include <climits>
#include <random>

#include <tavip/kit/api/kit.h>
#include <tavip/kit/core/raster.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using Areas = KitTest;

bool ModelOp(int op, bool target, bool source) {
  // Bits 1, 2 and 4 prepare the target first, and the lowest one set wins: op 6 whitens and does
  // not invert.
  target = op & 1 ? true : op & 2 ? false : op & 4 ? !target : target;
  // Then 8 goes before 32, and 32 before 16. Ops 9, 34 and 18 all yield the source: black AND
  // source, white OR source, white XOR source.
  return op & 8    ? target && source
         : op & 32 ? target || source
         : op & 16 ? target != source
                   : target;
}

TEST_F(Areas, EveryOperationAgreesWithThePixelModelAtAnyOffset) {
  std::mt19937 random(1);
  const auto between = [&](int low, int high) { return low + int(random() % (high - low + 1)); };
  for (int round = 0; round < 3000; ++round) {
    const PixelGrid from = RandomGrid(kAwkwardWidths[random() % 12], 3, round);
    const PixelGrid to = RandomGrid(kAwkwardWidths[random() % 12], 3, ~round);
    // Every fourth round is a plain copy. sourceOp becomes 4, 2, 1 or 0, which inverts, whitens,
    // blackens or keeps the source pixels once they have been read.
    const int op = round % 4 ? between(1, 63) : kOpCopy, sourceOp = 4 >> between(0, 3);
    // Every third round puts the horizontal offsets and the width on multiples of 8; in the others
    // they may fall anywhere inside a byte. The width is drawn from step upwards, so rounding it
    // down never makes it 0.
    const int step = round % 3 ? 1 : 8;
    const int dx = between(-9, to.Width()) / step * step, dy = between(-1, 1);
    const int sx = between(0, from.Width() / 2) / step * step, sy = between(0, 1);
    const int width = between(step, 200) / step * step;

    PixelGrid expectedTo = to, expectedFrom = from;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        // A pixel counts only when it lies in both images, so source pixels whose target falls
        // outside are spared by sourceOp as well.
        if (!from.Contains(sx + x, sy + y) || !to.Contains(dx + x, dy + y)) continue;
        const bool black = from.IsBlack(sx + x, sy + y);
        expectedTo.Set(dx + x, dy + y, ModelOp(op, to.IsBlack(dx + x, dy + y), black));
        expectedFrom.Set(sx + x, sy + y, ModelOp(sourceOp, black, false));
      }
    }
    const auto source = Picture(from), target = Picture(to);
    AreaOp(target.Handle(), dx, dy, op, source.Handle(), sx, sy, width, 3, kAreaWhole, {},
           sourceOp);
    ASSERT_THAT(target, LooksLike(expectedTo)) << "round " << round;
    ASSERT_THAT(source, LooksLike(expectedFrom)) << "round " << round;
    ASSERT_TRUE(HasWhitePadding(*target) && HasWhitePadding(*source));
  }
}

TEST_F(Areas, AnImageCanBePastedOverItself) {
  const auto page = Picture({"#.#.", ".##.", "...."});
  EXPECT_EQ(ZRM_PasteArea(page.Handle(), 1, 1, kOpCopy, page.Handle(), kAreaWhole, nullptr), kOk);
  // Row 2 is the old row 1 moved right by one. Copying downwards in place would take the new row 1
  // instead and lose the last black pixel of row 2.
  EXPECT_THAT(page, LooksLike({"#.#.", ".#.#", "..##"}));
}

TEST_F(Areas, AreasThatMissAreRefused) {
  const auto page = Picture({"#."}), other = Picture({".#"});
  const int a = page.Handle(), b = other.Handle();
  for (const int far : {INT_MIN, -40000, 40000, INT_MAX}) {
    EXPECT_EQ(ZRM_PasteArea(a, far, 0, kOpCopy, b, kAreaWhole, nullptr), kErrBadArgument);
    EXPECT_EQ(ZRM_PasteArea(a, 0, far, kOpCopy, b, kAreaRect, nullptr), kErrBadArgument);
    BlitRect(*page, far, 0, *other, -(far + 1), 0, INT_MAX, INT_MAX);
  }
  const tag_RECT outside{16, 0, 20, 0};
  EXPECT_EQ(ZRM_CutRect(a, &outside), kErrBadArgument);
  EXPECT_EQ(ZRM_CutRect(a, nullptr), kErrBadArgument);
  EXPECT_EQ(ZRM_ModifyArea(a, 3, nullptr, kOpWhiten), kErrBadArgument);
  EXPECT_EQ(ZRM_ModifyArea(a, kAreaObject, nullptr, kOpWhiten), kErrBadArgument);
  EXPECT_THAT(page, LooksLike({"#."}));
}

TEST_F(Areas, UnknownTargetsAndSourcesAreBadHandles) {
  const auto page = Picture({"#."}), other = Picture({".#"});
  const tag_RECT all{0, 0, 1, 0};
  for (const int unknown : {INT_MIN, -1, 3, 33, 2001, INT_MAX}) {
    EXPECT_EQ(PasteAreaByHandle(unknown, 0, 0, kOpCopy, other.Handle(), kAreaRect, &all),
              kErrBadHandle)
        << unknown;
    EXPECT_EQ(PasteAreaByHandle(page.Handle(), 0, 0, kOpCopy, unknown, kAreaRect, &all),
              kErrBadHandle)
        << unknown;
    EXPECT_EQ(ModifyArea(unknown, kAreaRect, &all, kOpBlacken), kErrBadHandle) << unknown;
  }
  EXPECT_EQ(ModifyArea(0, kAreaRect, &all, kOpBlacken), kErrBadHandle);
  EXPECT_THAT(page, LooksLike({"#."}));
  EXPECT_THAT(other, LooksLike({".#"}));
}

TEST_F(Areas, FramesAreDrawnInsideAndExtractsGetTheirMargin) {
  const auto page = BlankPicture(5, 4);
  // The 4 and 3 are a width and a height, not a corner: the frame spans columns 1 to 4 and rows 0
  // to 2.
  EXPECT_EQ(DrawFrame(page.Handle(), 1, 0, 4, 3, 1), kOk);
  EXPECT_THAT(page, LooksLike({".####", ".#..#", ".####", "....."}));
  const tag_RECT rect{1, 1, 2, 2}, sized{1, 1, 2, 1};
  EXPECT_THAT(ScopedImage(ExtractImageArea(page.Handle(), kAreaRect, &rect, 1)),
              LooksLike({"....", ".#..", ".##.", "...."}));
  EXPECT_THAT(ScopedImage(ExtractAreaByHandle(page.Handle(), kAreaSized, &sized, 0)),
              LooksLike({"#."}));
  EXPECT_THAT(ScopedImage(ExtractImageArea(page.Handle(), kAreaWhole, {}, 0)), LooksLike(page));
}

TEST_F(Areas, WholeImagesCombineAtTheByteThatHoldsTheColumn) {
  const auto source = Picture({"##..####"});
  // Column 11 lies in the byte that starts at column 8, so the source lands there. White is a 1
  // bit, so OR keeps black only where both are black, AND gives black where either is, and XOR
  // where the two agree: #.#. with ##.. becomes #..., ###. and #..# in turn.
  const std::pair<decltype(&OrImageBits), std::string_view> cases[] = {
      {OrImageBits, "#.......#..."},
      {AndImageBits, "#.......###."},
      {XorImageBits, "#.......#..#"}};
  for (const auto& [combine, expected] : cases) {
    const auto page = Picture({"#.......#.#."});
    combine(*page, *source, 11, 0);
    EXPECT_THAT(page, LooksLike({expected}));
  }

  // Less than a byte to the left is no move, just as it is to the right.
  const auto page = BlankPicture(8, 1);
  AndImageBits(*page, *source, -3, 0);
  EXPECT_THAT(page, LooksLike(source));
}

tag_OBJECT SeedAt(const ScopedImage& page, std::int16_t x, std::int16_t y) {
  const tag_RECT box = WholePage(*page);
  return {box.left, box.top, box.right, box.bottom, 0, 0, x, y, 1};
}

TEST_F(Areas, ASeedFillDrawsARingOnceAndLeavesOrRemovesIt) {
  const PixelGrid drawing = {"#####.#", "#...#..", "#.#.#..", "#...#..", "####.#."};
  for (const bool cached : {false, true}) {
    const auto page = Picture(drawing), ring = BlankPicture(8, 5);
    const tag_OBJECT seed = SeedAt(page, 2, 0);
    auto runs = GetRectRuns(*page, {0, 0, 7, 4});
    std::optional<ScopedRunCache> cache;
    if (cached) cache.emplace(runs);
    // XOR onto a blank image exposes a pixel drawn twice, as it would turn white again. The ring
    // hangs together by corners at its lower right, while the dot inside it and the one at the top
    // right are not connected.
    EXPECT_EQ(ZRM_PasteArea(ring.Handle(), 1, 0, kOpXor, page.Handle(), kAreaObject, &seed), kOk);
    EXPECT_THAT(page, LooksLike(drawing));
    if (cached) {
      EXPECT_EQ(runs, GetRectRuns(*page, {0, 0, 7, 4}));
      EXPECT_TRUE(IsBlackAt(*ring, 6, 4));
      continue;
    }
    EXPECT_THAT(ring, LooksLike({".#####..", ".#...#..", ".#...#..", ".#...#..", ".####.#."}));
    ZRM_ModifyArea(page.Handle(), kAreaObject, &seed, kOpInvert);
    EXPECT_THAT(page, LooksLike({"......#", ".......", "..#....", ".......", "......."}));
  }
}

// Where the source is black, as a seed fill draws it. Unlike an area, XOR comes before AND.
bool FillModelOp(int op, bool target) {
  // A full copy comes before anything else, then blackening with XOR, which gives white whatever
  // other bits are set. The last line needs no source value, as the source is black: 8 keeps the
  // target, 16 inverts it and 32 blackens it.
  if ((op & kOpCopy) == kOpCopy) return true;
  if ((op & (kOpBlacken | kOpXor)) == (kOpBlacken | kOpXor)) return false;
  target = op & 1 ? true : op & 2 ? false : op & 4 ? !target : target;
  return op & 8 ? target : op & 16 ? !target : op & 32 ? true : target;
}

TEST_F(Areas, ASeedFillCombinesTheOperationBitsInItsOwnOrder) {
  const PixelGrid before = {"#.#.#."};
  const auto source = Picture({"######"});
  const tag_OBJECT seed = SeedAt(source, 0, 0);
  for (int op = 0; op < 64; ++op) {
    const auto target = Picture(before);
    ASSERT_EQ(PasteAreaByHandle(target.Handle(), 0, 0, op, source.Handle(), kAreaObject, &seed),
              kOk);
    EXPECT_THAT(target,
                LooksLike(PixelGrid::Where(
                    6, 1, [&](int x, int) { return FillModelOp(op, before.IsBlack(x, 0)); })))
        << "op " << op;
  }
  EXPECT_THAT(source, LooksLike({"######"}));

  // The same bits on a rectangle: AND wins.
  const auto target = Picture(before);
  // AND works on bits where white is 1, so a black source blackens the whole row. If XOR had won,
  // as it does in a fill, the row would be inverted to .#.#.# instead.
  ZRM_PasteArea(target.Handle(), 0, 0, kOpXor | kOpAnd, source.Handle(), kAreaWhole, nullptr);
  EXPECT_THAT(target, LooksLike({"######"}));
}

TEST_F(Areas, ASeedFillBridgesAShortBreakInAThinStroke) {
  const auto page = Picture({"...#...", "...#...", "...#...", ".......", "....#..", "....#.."});
  const auto found = BlankPicture(7, 6);
  const tag_OBJECT seed = SeedAt(page, 3, 0);
  PasteAreaByHandle(found.Handle(), 0, 0, kOpCopy | kOpBridgeGaps, page.Handle(), kAreaObject,
                    &seed);
  // The bridge draws row 3, which is white in the page, and goes on to the pixel of row 4. Row 5
  // is black in the page but is not drawn.
  EXPECT_THAT(found, LooksLike({"...#...", "...#...", "...#...", "...#...", "....#..", "......."}));
}

TEST_F(Areas, ABridgeFollowsASlantedStrokeUpOrDown) {
  // What goes on lies three rows along the slant, outside where a straight stroke would look.
  const struct {
    PixelGrid drawing;
    std::int16_t seedRow;
    PixelGrid bridged;
  } strokes[] = {{{"....#.......",  //
                   "............",  //
                   "............",  //
                   ".......#....",  //
                   "........#...",  //
                   ".........#.."},
                  5,
                  {"....#.......",  //
                   ".....#......",  //
                   "......#.....",  //
                   ".......#....",  //
                   "........#...",  //
                   ".........#.."}},
                 {{".........#..",  //
                   "........#...",  //
                   ".......#....",  //
                   "............",  //
                   "............",  //
                   "....#......."},
                  0,
                  {".........#..",  //
                   "........#...",  //
                   ".......#....",  //
                   "......#.....",  //
                   ".....#......",  //
                   "....#......."}}};
  for (const auto& [drawing, seedRow, bridged] : strokes) {
    const auto page = Picture(drawing), found = BlankPicture(12, 6);
    // Both seeds sit in column 9, at the end of the stroke away from the break. The fill takes two
    // diagonal steps to column 7, then has to bridge two white rows to reach column 4.
    const tag_OBJECT seed = SeedAt(page, 9, seedRow);
    PasteAreaByHandle(found.Handle(), 0, 0, kOpCopy | kOpBridgeGaps, page.Handle(), kAreaObject,
                      &seed);
    EXPECT_THAT(found, LooksLike(bridged)) << "seeded in row " << seedRow;
    EXPECT_THAT(page, LooksLike(drawing));
  }
}

}  // namespace
}  // namespace Ostrem
