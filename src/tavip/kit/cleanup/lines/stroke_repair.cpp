// Two ends can belong to one stroke when they overlap, or when one of their flanks slants by less
// than about 42 degrees. The ends across the line are sorted by column, so that each end only meets
// its neighbours, however many a line through a picture has.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include <tavip/kit/cleanup/lines/line_drawing.h>
#include <tavip/kit/cleanup/lines/stroke_repair.h>

namespace Ostrem {
namespace {

constexpr int kSlantTenths = 9;  // columns for each row
constexpr int kAdjacent = 2;     // ends with one column between them still count as overlapping

struct EndPair {
  const tag_STROKEEND& upper;
  const tag_STROKEEND& lower;

  int LeftShift() const { return std::abs(lower.first - upper.first); }
  int RightShift() const { return std::abs(lower.last - upper.last); }
  int Distance() const { return std::min(LeftShift(), RightShift()); }

  bool CanBeOneStroke() const {
    if (lower.row <= upper.row) return false;
    return Distance() * 10 <= kSlantTenths * (lower.row - upper.row) ||
           (lower.first <= upper.last + kAdjacent && upper.first <= lower.last + kAdjacent);
  }
};

// The bridge follows the flank that shifts less.
void DrawBridge(tag_IMAGEREC& page, const EndPair& pair) {
  const int narrower = std::min(pair.upper.Width(), pair.lower.Width());
  const int width = narrower == 1 && pair.upper.Width() != pair.lower.Width() ? 2 : narrower;
  const auto foot = [&](const tag_STROKEEND& end) -> SegmentPoint {
    return {pair.LeftShift() <= pair.RightShift() ? end.first : end.last - width + 1, end.row};
  };
  DrawThickSegment(page, foot(pair.upper), foot(pair.lower), WholePage(page), Thicken::kAlongX,
                   width);
}

// The ends on one side of a line, of which there is at least one.
class EndIndex {
 public:
  explicit EndIndex(std::span<const tag_STROKEEND> ends)
      : m_topRow(ends.front().row), m_bottomRow(ends.front().row) {
    for (const tag_STROKEEND& end : ends) {
      m_byColumn.push_back(&end);
      m_widest = std::max(m_widest, end.Width());
      m_topRow = std::min<int>(m_topRow, end.row);
      m_bottomRow = std::max<int>(m_bottomRow, end.row);
    }
    std::ranges::sort(m_byColumn, {}, &tag_STROKEEND::first);
  }

  // All that could be one stroke with `end`, and a few more.
  std::span<const tag_STROKEEND* const> Near(const tag_STROKEEND& end) const {
    const int reach = std::max({kAdjacent, m_bottomRow - end.row, end.row - m_topRow});
    const auto column = [](const tag_STROKEEND* other) -> int { return other->first; };
    return {std::ranges::lower_bound(m_byColumn, end.first - reach - m_widest, {}, column),
            std::ranges::upper_bound(m_byColumn, end.last + reach, {}, column)};
  }

 private:
  std::vector<const tag_STROKEEND*> m_byColumn;
  int m_widest = 0;
  int m_topRow;
  int m_bottomRow;
};

// `side` is where `ends` lie: Side::kTop for above the line.
bool BridgeFrom(tag_IMAGEREC& page, Side side, std::span<const tag_STROKEEND> ends,
                const EndIndex& across, int bridgeReach) {
  bool drawn = false;
  for (const tag_STROKEEND& end : ends) {
    const auto pairWith = [&](const tag_STROKEEND* other) {
      return side == Side::kTop ? EndPair{end, *other} : EndPair{*other, end};
    };
    // Among equals, the one that was listed first.
    const auto rank = [&](const tag_STROKEEND* other) {
      return std::pair(pairWith(other).Distance(), other);
    };
    const tag_STROKEEND* nearest = nullptr;
    for (const tag_STROKEEND* other : across.Near(end)) {
      const EndPair pair = pairWith(other);
      if (!pair.CanBeOneStroke()) continue;
      if (pair.Distance() <= bridgeReach) DrawBridge(page, pair);
      if (!nearest || rank(other) < rank(nearest)) nearest = other;
    }
    if (!nearest) continue;
    DrawBridge(page, pairWith(nearest));
    drawn = true;
  }
  return drawn;
}

}  // namespace

bool RepairCrossingStrokes(tag_IMAGEREC& page, std::span<const tag_STROKEEND> above,
                           std::span<const tag_STROKEEND> below, const tag_LINEPARAMS& params) {
  if (above.empty() || below.empty()) return false;
  const bool down = BridgeFrom(page, Side::kTop, above, EndIndex(below), params.bridgeReach);
  const bool up = BridgeFrom(page, Side::kBottom, below, EndIndex(above), params.bridgeReach);
  return down || up;
}

}  // namespace Ostrem
