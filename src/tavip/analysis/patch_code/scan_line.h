#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include <tavip/analysis/patch_code/patch_struct.h>

namespace TavIpLib {

// A 32-bit run record (see platform/page/run_rows.h). An empty one, or one whose size entry is 0,
// stands for a line without runs.
using LineRecord = std::span<const std::int32_t>;

// Two positions of a record, the lower first.
struct PatchExtent {
  int start = kNoExtent;
  int end = kNoExtent;

  bool operator==(const PatchExtent&) const = default;
};

// Two places of a line, in reading order.
struct PlaceRange {
  int first = 0;
  int last = 0;
};

// A row or a column as a sequence of elements in reading order: black and white stretches in turn,
// the first black. The record of a column runs from the bottom up, and so is read backwards. A
// "place" is a distance from where reading starts, which lets the decoders treat both alike.
class ScanLine {
 public:
  // `vertical` names the code: a vertical one is read along a row.
  ScanLine(LineRecord record, int dpi, bool vertical) : m_dpi(dpi), m_vertical(vertical) {
    if (record.size() <= kLeadingEntries || record.front() == 0) return;
    m_positions = record.subspan(kLeadingEntries);
    m_transitionCount = static_cast<int>(m_positions.size()) - 1;
    m_length = m_positions.back();
  }

  bool IsVertical() const { return m_vertical; }
  int Dpi() const { return m_dpi; }
  int Length() const { return m_length; }
  int TransitionCount() const { return m_transitionCount; }

  // The white that ends a row is an element, and the white that ends a column is not.
  int ElementCount() const { return std::max(m_transitionCount - (m_vertical ? 0 : 1), 0); }
  static bool IsBlack(int element) { return element % 2 == 0; }

  // The transition at which an element begins; ElementCount() gives the end of the last.
  int Index(int element) const { return m_vertical ? element : m_transitionCount - 1 - element; }
  int Position(int element) const { return m_positions[Index(element)]; }
  int Place(int element) const { return Mirrored(Position(element)); }
  int Width(int element) const { return Place(element + 1) - Place(element); }

  // Noise joins the elements on both sides of it. The margin holds the shadow of the paper's edge.
  bool IsNoise(int element) const { return Width(element) <= m_dpi / kNoisePart; }
  bool IsInMargin(int element) const { return Place(element) < Margin(); }
  int Margin() const { return m_dpi / kMarginPart; }

  // Whether the element can begin a bar or a gap of the wanted colour.
  bool IsEdge(int element, bool black) const {
    return IsBlack(element) == black && !IsNoise(element) && !IsInMargin(element);
  }

  // Longer than this, black may be a bar that runs along the line.
  int LongBar() const { return 2 * m_dpi / 5; }

  // Between positions and places, either way.
  int Mirrored(int value) const { return m_vertical ? value : m_length - value; }
  PatchExtent ExtentOf(PlaceRange places) const {
    const int a = Mirrored(places.first);
    const int b = Mirrored(places.last);
    return {std::min(a, b), std::max(a, b)};
  }

  // The places inside the search region; all of them when there is none.
  PlaceRange Region(const TavPatchStruct& patch) const {
    if (!patch.Has(kPatchInRegion)) return {0, m_length};
    const TavmRect& region = patch.region;
    return m_vertical ? PlaceRange{region.left, region.right}
                      : PlaceRange{region.top, region.bottom};
  }

 private:
  static constexpr std::size_t kLeadingEntries = 2;
  // As parts of an inch.
  static constexpr int kNoisePart = 50;
  static constexpr int kMarginPart = 20;

  std::span<const std::int32_t> m_positions;  // The transitions and the line's length.
  int m_transitionCount = 0;
  int m_length = 0;
  int m_dpi;
  bool m_vertical;
};

}  // namespace TavIpLib
