// Where a linear symbol lies, measured from one line across it. A reader knows only the lines that
// it could read, which on a stained, slanted or badly printed symbol are a few of them.
#pragma once

#include <array>
#include <optional>

#include <tavip/platform/barcode/frame.h>
#include <tavip/platform/barcode/grey_view.h>

namespace Tavrenna {

struct BarOutline {
  // The symbol's own top left, top right, bottom right and bottom left pixel, in the bitmap. Its
  // top lies to the left of the direction in which it reads.
  std::array<PlaneVector, 4> corners;
  // The share of its bars, in percent, that stand its whole height.
  int wholeBars = 0;
};

// `start` and `end` are the first and the last pixel of a line across the symbol, in the bitmap and
// in the order in which the symbol reads; `page` shows the bitmap's own pixels. Nothing when that
// line crosses too few bars, or has too little contrast.
std::optional<BarOutline> OutlineBars(const GreyView& page, PlaneVector start, PlaneVector end);

}  // namespace Tavrenna
