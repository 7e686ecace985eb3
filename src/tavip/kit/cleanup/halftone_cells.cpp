// Print has few, long runs; a halftone screen has many short ones. So a cell is judged by its black
// divided by its transitions from white to black. Lone pixels are counted apart and taken out of
// those figures, because dust on print would otherwise make it look like a screen.
#include <algorithm>
#include <bit>

#include <tavip/kit/cleanup/halftone_cells.h>
#include <tavip/kit/cleanup/morphology/rule_pass.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/raster.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Ostrem {
namespace {

constexpr int kCellBytes = kHalftoneCellSize / 8;
constexpr MorphRule kLonePixel("WWW/WBW/WWW");
// Margins, in cells, around a marked one. Dense cells get none in their own map.
constexpr int kLightMargin = 1;
constexpr int kOuterMargin = 2;
constexpr int kCellsPerReport = 512;
constexpr int kStepClassify = 1;

// Runs that start on the first pixel of a byte are not counted, which the lower scale makes up for.
constexpr Word kAfterFirstOfByte = 0x7F7F7F7F7F7F7F7F;
// Mean runs are whole numbers in tenths of a pixel: 120 black pixels in 40 vertical runs give 30,
// in 40 horizontal ones 27.
constexpr int kRunScale = 10;
constexpr int kHorizontalRunScale = 9;

// Shared by all calls. ClassifyHalftoneCell reads it, so a change affects every cell judged
// afterwards until SetHalftoneDefaults is called again.
tag_HALFTONEPARAMS g_thresholds;

// CountCell fills in the first three with lone pixels included; ClassOf expects them with the lone
// ones taken out and counted in `matches`.
struct CellCounts {
  int black = 0;
  int horizontal = 0;
  int vertical = 0;
  int matches = 0;
};

TAVIP_HOT_LOOP CellCounts CountCell(const tag_IMAGEREC& page, int left, int top) {
  // The mask drops what a word holds beyond the page's right edge or the cell, since a whole word
  // is loaded regardless.
  const Word inCell = LeftBits(std::min(page.width - left, kHalftoneCellSize));
  const auto blackAt = [&](int y) { return ~LoadWord(page.Row(y) + left / 8) & inCell; };
  CellCounts counts;
  // The row above the cell is the reference, so a run that comes in from there is not counted
  // again. The page's top row is compared with itself and adds no vertical transitions.
  Word above = blackAt(std::max(top - 1, 0));
  for (int y = top; y < std::min(top + kHalftoneCellSize, page.height); ++y) {
    const Word black = blackAt(y);
    counts.black += std::popcount(black);
    // The shift puts each pixel's left neighbour in its place. In a byte with black at 0, 1, 4 and
    // 5, the run at 4 is counted and the one at 0 is masked out.
    counts.horizontal += std::popcount(black & ~(black >> 1) & kAfterFirstOfByte);
    counts.vertical += std::popcount(black & ~above);
    above = black;
  }
  return counts;
}

// Decides in order: too little black is quiet, short runs in either direction alone are busy, and
// the rest is judged by both directions together. Many lone pixels or little black make a busy
// cell light instead of dense.
int ClassOf(const CellCounts& cell, const tag_HALFTONEPARAMS& limits) {
  const int quietClass = cell.matches >= limits.ruleMatches ? kCellDotted : kCellPlain;
  const int busyClass = cell.matches >= limits.denseMatches || cell.black <= limits.denseBlack
                            ? kCellLight
                            : kCellDense;
  if (cell.black < limits.minBlack) return quietClass;

  const auto isBusy = [&](int transitions, int scale) {
    // Tested before the division, which a limit of at least 1 thus keeps from meeting zero.
    return transitions >= limits.minTransitions &&
           cell.black * scale / transitions < limits.meanRunLimit;
  };
  if (isBusy(cell.vertical, kRunScale) || isBusy(cell.horizontal, kHorizontalRunScale)) {
    return busyClass;
  }

  const int transitions = cell.vertical + cell.horizontal;
  if (transitions < limits.minCombinedTransitions) return quietClass;
  // With 300 black pixels and 20 + 30 transitions this is 60: quiet if meanRunLimit is 30 or less,
  // otherwise the busy class up to combinedRunLimit and dense beyond it.
  const int meanRun = cell.black * kRunScale / transitions;
  if (meanRun >= 2 * limits.meanRunLimit) return quietClass;
  return meanRun <= limits.combinedRunLimit ? busyClass : kCellDense;
}

// Makes the map when it gets its first mark.
ZrmResult Mark(ScopedImage& map, const tag_IMAGEREC& page, int x, int y, int radius) {
  if (!map) {
    // A cell keeps its full width in the map but is only one row high, so a map row lines up with
    // the page's rows byte for byte. A map that was never made means that no cell had that class.
    map = ScopedImage(NewBlankImage(std::min(page.width + kHalftoneCellSize - 1, kMaxImageSize),
                                    (page.height + kHalftoneCellSize - 1) / kHalftoneCellSize));
    if (!map) return map.Handle();
  }
  MarkCells(*map, x / kHalftoneCellSize, y / kHalftoneCellSize, kBlackByte, kCellBytes, radius);
  return kOk;
}

ZrmResult MapCell(const tag_IMAGEREC& page, int x, int y, int ruleSlot, bool margins,
                  HalftoneMaps& maps) {
  const ZrmResult cellClass = ClassifyHalftoneCell(page, x, y, ruleSlot);
  // Lets plain cells and negative codes through alike, so kCellPlain has to stay below the other
  // classes. A dotted cell passes both tests below and is marked in `all` only.
  if (cellClass <= kCellPlain) return cellClass;
  ZrmResult result = kOk;
  if (cellClass == kCellDense) result = Mark(maps.dense, page, x, y, 0);
  if (cellClass == kCellLight) result = Mark(maps.light, page, x, y, margins ? kLightMargin : 0);
  return result < 0 ? result : Mark(maps.all, page, x, y, margins ? kOuterMargin : 0);
}

}  // namespace

void SetHalftoneDefaults() {
  g_thresholds = {};
}

ZrmResult HalftoneCells(const tag_IMAGEREC& page, HalftoneMaps& maps, bool margins) {
  maps = {};
  // Loaded once for all cells; the scope gives the slot back on every way out.
  const ScopedRuleSlot rule({kLonePixel}, kRuleAllVariants);
  if (!rule) return rule.Slot();
  int cells = 0;
  for (int x = 0; x < page.width; x += kHalftoneCellSize) {
    for (int y = 0; y < page.height; y += kHalftoneCellSize) {
      const ZrmResult result = MapCell(page, x, y, rule.Slot(), margins, maps);
      if (result < 0) return result;
      // After a cancellation or a failure the maps hold only the cells judged so far.
      if (++cells % kCellsPerReport == 0 && Cancelled(page, kProgressHalftone, kStepClassify)) {
        return kErrCancelled;
      }
    }
  }
  return kOk;
}

ZrmResult ClassifyHalftoneCell(const tag_IMAGEREC& page, int x, int y, int ruleSlot) {
  if (!page.Contains(x, y)) return kCellPlain;
  // `x` may lie anywhere in the cell and is moved back to its first column; `y` is taken as the
  // cell's top row as it stands.
  const int firstByte = x / kHalftoneCellSize * kCellBytes;
  const CellCounts all = CountCell(page, firstByte * 8, y);
  if (all.black == 0) return kCellPlain;
  const ZrmResult lone = CountRuleMatches(page, ruleSlot, firstByte, firstByte + kCellBytes - 1, y,
                                          y + kHalftoneCellSize, kSkipWhiteBytes);
  if (lone < 0) return lone;
  // A lone pixel is one black pixel and a run of its own in both directions, so the count comes
  // off all three figures: 100 black with 12 lone ones leave 88.
  return ClassOf({all.black - lone, all.horizontal - lone, all.vertical - lone, lone},
                 g_thresholds);
}

void MarkCells(tag_IMAGEREC& map, int cellColumn, int cellRow, std::uint8_t value, int bytesPerCell,
               int radius) {
  const int cellWidth = bytesPerCell * 8;
  // The right and bottom edges are inclusive: with 1 byte a cell, column 2 and radius 1 cover
  // pixels 8 to 31. Near the page's border the block reaches outside the map, even to negative
  // coordinates.
  const tag_RECT cells = MakeRect((cellColumn - radius) * cellWidth, cellRow - radius,
                                  (cellColumn + radius + 1) * cellWidth - 1, cellRow + radius);
  ModifyRect(map, cells, value == kBlackByte ? kOpBlacken : kOpWhiten);
}

void CellRowSet(tag_ROWSET& set, const tag_IMAGEREC& map, int cellHeight) {
  for (int y = 0; y < std::ssize(set.rows); ++y) {
    // All page rows of one cell row share a map row: with a height of 8, rows 16 to 23 point at
    // map row 2. The set only borrows these rows, so the map must outlive its use.
    set.rows[y] = y / cellHeight < map.height ? map.Row(y / cellHeight) : nullptr;
  }
}

}  // namespace Ostrem
