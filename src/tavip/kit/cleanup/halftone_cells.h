// Finding the halftone of a page, in cells of 24 x 24 pixels.
//
// A cell map is an image with a row for each row of cells, in which the 24 columns of a marked cell
// are black. So it can mask the page as it is: see CellRowSet.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/images.h>
#include <tavip/kit/core/result.h>
#include <tavip/kit/core/row_set.h>

namespace Ostrem {

inline constexpr int kProgressHalftone = 66;
inline constexpr int kHalftoneCellSize = 24;

// Classes of cells.
inline constexpr int kCellPlain = 0;
inline constexpr int kCellDotted = 1;  // a few lone pixels
inline constexpr int kCellLight = 2;
inline constexpr int kCellDense = 3;

// A match is a lone black pixel, and a transition the start of a run. Run limits are in tenths of a
// pixel.
struct tag_HALFTONEPARAMS {
  std::int32_t minBlack = 10;        // with less, only the matches count
  std::int32_t ruleMatches = 3;      // make a cell dotted
  std::int32_t minTransitions = 75;  // in one direction make a cell busy, if its runs ...
  std::int32_t meanRunLimit = 50;    // ... are shorter than this; or, with twice this limit, ...
  std::int32_t minCombinedTransitions = 100;  // ... in both directions together
  std::int32_t combinedRunLimit = 70;         // with longer runs such a cell is dense
  std::int32_t denseMatches = 3;              // keep a busy cell light ...
  std::int32_t denseBlack = 300;              // ... and so does no more black than this
};

// Stores the thresholds above for the whole process.
void SetHalftoneDefaults();

// A map without a mark is empty.
struct HalftoneMaps {
  ScopedImage dense;
  ScopedImage light;
  ScopedImage all;  // dotted, light and dense
};

// Classifies all cells of a page whose padding is white. With `margins`, one cell around each light
// one is marked too, and two around each cell of the map of all. 0, or an error.
ZrmResult HalftoneCells(const tag_IMAGEREC& page, HalftoneMaps& maps, bool margins);

// The class of the cell at (x, y), or an error. `ruleSlot` holds the rule for lone pixels.
ZrmResult ClassifyHalftoneCell(const tag_IMAGEREC& page, int x, int y, int ruleSlot);

// Gives `value`, kBlackByte to mark, to a cell and those within `radius` cells of it.
void MarkCells(tag_IMAGEREC& map, int cellColumn, int cellRow, std::uint8_t value, int bytesPerCell,
               int radius);

// Points each row of the set at the row of the map that covers it. The map must outlive that use.
void CellRowSet(tag_ROWSET& set, const tag_IMAGEREC& map, int cellHeight);

}  // namespace Ostrem
