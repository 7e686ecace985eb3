// Where a linear symbol lies, measured from one line across it. A reader knows only the lines that
// it could read, which on a stained, slanted or badly printed symbol are a few of them.
#pragma once

#include <array>
#include <optional>
#include <span>

#include <tavip/platform/barcode/frame.h>
#include <tavip/platform/barcode/grey_view.h>

namespace Tavrenna {

struct BarOutline {
  // The symbol's own top left, top right, bottom right and bottom left pixel, in the bitmap. Its
  // top lies to the left of the direction in which it reads.
  std::array<PlaneVector, 4> corners;
  // How many bars were found, and how many of them stand its whole height: that of their row, in a
  // symbol of several rows.
  int bars = 0;
  int wholeBars = 0;
};

// The first and the last pixel of a line across a symbol, in the bitmap and in the order in which
// the symbol reads.
struct LineAcross {
  PlaneVector start;
  PlaneVector end;
};

// `start` and `end` are the first and the last pixel of a line across the symbol, in the bitmap and
// in the order in which the symbol reads; `page` shows the bitmap's own pixels. Nothing when that
// line crosses too few bars, or has too little contrast.
std::optional<BarOutline> OutlineBars(const GreyView& page, PlaneVector start, PlaneVector end);

// The outline of a symbol whose reader tells only which part of a row it saw on each line, and
// whose rows are stacked one above the other: DataBar symbols, which need no quiet zone. Each row
// holds the bars that its line crosses, and beside them those that stand as high, one after the
// other with no wider space between them than such a symbol has inside: ink that comes close, such
// as text or a rule, does not. With `wholeRows` each line crosses its row from end to end but for
// the guard bar, as on a symbol whose rows have a fixed width; without, a row may go on beyond its
// line by further characters. The symbol is the rectangle, along the bars of the first row, around
// all the rows. Nothing when one of them cannot be outlined, or when the bars that a line crosses
// do not stand one height.
//
// Where ink touches the bars all along, as when a symbol is printed over text, no row may stand one
// height. `kCloseBars` then gives each row all the bars that follow one another from its line, as
// far as no wider space keeps them apart: the outline may run on along the ink that touches it,
// but the symbol is outlined once.
enum class RowReach { kBarsOfItsHeight, kCloseBars };
std::optional<BarOutline> OutlineRows(const GreyView& page, std::span<const LineAcross> lines,
                                      bool wholeRows, RowReach reach = RowReach::kBarsOfItsHeight);

}  // namespace Tavrenna
