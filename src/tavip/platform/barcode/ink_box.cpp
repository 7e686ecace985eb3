// Each side of the box moves out for as long as one of the next few lines beyond it has ink across
// the box, and then in to the ink. Ink is what is darker than halfway between the darkest and the
// lightest level of the area.
#include <algorithm>
#include <array>
#include <cstdlib>

#include <tavip/platform/barcode/ink_box.h>

namespace Tavrenna {
namespace {

// Across a PDF417 the spaces of its start and stop patterns run its whole height, 3 modules wide,
// so that the next ink lies 4 modules on; and the symbol is at least 9 modules high. So its ink
// leaves no gap on a line across it that is wider than half its longer side.
constexpr int kMinInkGap = 2;
constexpr int kSidePerInkGap = 2;

// Whether a row or a column of the view, between `from` and `to` - 1, has ink.
bool HasInk(const GreyView& view, bool column, int line, int from, int to, int threshold) {
  for (int i = from; i < to; ++i) {
    if ((column ? view.Row(i)[line] : view.Row(line)[i]) < threshold) return true;
  }
  return false;
}

// A box by its edges, indexed by side in the order in which they are tried; the right and the
// bottom edge lie just past the box.
enum InkSide { kInkLeft, kInkRight, kInkTop, kInkBottom, kInkSides };
using InkEdges = std::array<int, kInkSides>;

bool IsColumnSide(int side) {
  return side == kInkLeft || side == kInkRight;
}

bool IsFarSide(int side) {
  return side == kInkRight || side == kInkBottom;
}

int OppositeSide(int side) {
  constexpr std::array kOpposite{kInkRight, kInkLeft, kInkBottom, kInkTop};
  return kOpposite[side];
}

// The line `offset` lines out from the box's outermost line on `side`.
int LineOutside(const InkEdges& box, int side, int offset) {
  return IsFarSide(side) ? box[side] - 1 + offset : box[side] - offset;
}

// Whether that line has ink across the box.
bool HasInkAlong(const GreyView& view, const InkEdges& box, int side, int line, int threshold) {
  return IsColumnSide(side) ? HasInk(view, true, line, box[kInkTop], box[kInkBottom], threshold)
                            : HasInk(view, false, line, box[kInkLeft], box[kInkRight], threshold);
}

}  // namespace

Rectangle InkAround(const GreyView& view, const Rectangle& area, Rectangle box) {
  int darkest = 255, lightest = 0;
  for (int y = area.Y; y < area.GetBottom(); ++y) {
    const auto [dark, light] =
        std::minmax_element(view.Row(y) + area.X, view.Row(y) + area.GetRight());
    darkest = std::min<int>(darkest, *dark);
    lightest = std::max<int>(lightest, *light);
  }
  const int threshold = (darkest + lightest + 1) / 2;
  const InkEdges limits{area.X, static_cast<int>(area.GetRight()), area.Y,
                        static_cast<int>(area.GetBottom())};
  InkEdges edges{box.X, static_cast<int>(box.GetRight()), box.Y, static_cast<int>(box.GetBottom())};
  for (bool grown = true; grown;) {
    grown = false;
    const int widestGap = std::max(kMinInkGap, std::max(edges[kInkRight] - edges[kInkLeft],
                                                        edges[kInkBottom] - edges[kInkTop]) /
                                                   kSidePerInkGap);
    for (int gap = 1; gap <= widestGap && !grown; ++gap) {
      for (int side = 0; side < kInkSides && !grown; ++side) {
        const int line = LineOutside(edges, side, gap);
        const bool inArea = IsFarSide(side) ? line < limits[side] : line >= limits[side];
        if (inArea && HasInkAlong(view, edges, side, line, threshold)) {
          edges[side] += IsFarSide(side) ? gap : -gap;
          grown = true;
        }
      }
    }
  }
  // The corners that were given may lie in the white beside it.
  for (int side = 0; side < kInkSides; ++side) {
    while (std::abs(edges[side] - edges[OppositeSide(side)]) > 1 &&
           !HasInkAlong(view, edges, side, LineOutside(edges, side, 0), threshold)) {
      edges[side] += IsFarSide(side) ? -1 : 1;
    }
  }
  return {edges[kInkLeft], edges[kInkTop], edges[kInkRight] - edges[kInkLeft],
          edges[kInkBottom] - edges[kInkTop]};
}

}  // namespace Tavrenna
