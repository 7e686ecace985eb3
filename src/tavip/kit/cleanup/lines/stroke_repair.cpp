// Two ends can belong to one stroke when they overlap, or when one of their flanks slants by less
// than about 42 degrees. The ends across the line are sorted by column, so that each end only meets
// its neighbours, however many a line through a picture has.
//
// On a skewed page the band searched for a line can take in the edge of the next line, and the
// ends of the strokes that meet that edge. A join is therefore checked row by row against the page
// as it was before the erase: each row that it crosses must be one that the erased line covered
// there, or one in which the join only goes over black. The white between two lines is neither.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <tavip/kit/cleanup/lines/line_drawing.h>
#include <tavip/kit/cleanup/lines/stroke_repair.h>
#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/pixels.h>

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

// A band `width` pixels wide along x, from a point of the upper end to one of the lower end.
struct Bridge {
  SegmentPoint start;
  SegmentPoint end;
  int width;
};

// The bridge follows the flank that shifts less.
Bridge BridgeOf(const EndPair& pair) {
  const int narrower = std::min(pair.upper.Width(), pair.lower.Width());
  const int width = narrower == 1 && pair.upper.Width() != pair.lower.Width() ? 2 : narrower;
  const auto foot = [&](const tag_STROKEEND& end) -> SegmentPoint {
    return {pair.LeftShift() <= pair.RightShift() ? end.first : end.last - width + 1, end.row};
  };
  return {foot(pair.upper), foot(pair.lower), width};
}

// Beside its feet, the bridge may only go over black in the rows of the two ends; in the rows
// between, it must go over something of the erased line, or over black alone.
bool CrossesOnlyTheLine(const tag_IMAGEREC& page, const RowsBeforeErasing& before,
                        const Bridge& bridge) {
  const std::vector<tag_RECT> dabs =
      ThickSegmentDabs(bridge.start, bridge.end, Thicken::kAlongX, bridge.width);
  for (std::size_t i = 1; i + 1 < dabs.size(); ++i) {
    const int y = dabs[i].top;
    bool erased = false;
    bool black = true;
    for (int x = dabs[i].left; x <= dabs[i].right; ++x) {
      const bool wasBlack = before.IsBlack(x, y);
      erased |= wasBlack && !IsBlackAt(page, x, y);
      black &= wasBlack;
    }
    const bool endRow = y == bridge.start.y || y == bridge.end.y;
    if (!black && (endRow || !erased)) return false;
  }
  return true;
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
void BridgeFrom(const tag_IMAGEREC& page, const RowsBeforeErasing& before, Side side,
                std::span<const tag_STROKEEND> ends, const EndIndex& across, int bridgeReach,
                std::vector<Bridge>& bridges) {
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
      if (!pair.CanBeOneStroke() || !CrossesOnlyTheLine(page, before, BridgeOf(pair))) continue;
      if (pair.Distance() <= bridgeReach) bridges.push_back(BridgeOf(pair));
      if (!nearest || rank(other) < rank(nearest)) nearest = other;
    }
    if (nearest) bridges.push_back(BridgeOf(pairWith(nearest)));
  }
}

int FirstRow(std::span<const tag_STROKEEND> ends) {
  return ends.empty() ? kMaxImageSize : std::ranges::min(ends, {}, &tag_STROKEEND::row).row;
}

int LastRow(std::span<const tag_STROKEEND> ends) {
  return ends.empty() ? -1 : std::ranges::max(ends, {}, &tag_STROKEEND::row).row;
}

}  // namespace

RowsBeforeErasing::RowsBeforeErasing(const tag_IMAGEREC& page, std::span<const tag_STROKEEND> above,
                                     std::span<const tag_STROKEEND> below)
    : m_width(page.width), m_stride(page.stride) {
  m_top = std::max(std::min(FirstRow(above), FirstRow(below)), 0);
  const int bottom = std::min(std::max(LastRow(above), LastRow(below)), page.height - 1);
  if (bottom < m_top) return;
  m_rows = bottom - m_top + 1;
  m_pixels.resize(static_cast<std::size_t>(m_rows) * m_stride);
  std::memcpy(m_pixels.data(), page.Row(m_top), m_pixels.size());
}

bool RowsBeforeErasing::IsBlack(int x, int y) const {
  if (x < 0 || x >= m_width || y < m_top || y >= m_top + m_rows) return false;
  return Ostrem::IsBlack(&m_pixels[static_cast<std::size_t>(y - m_top) * m_stride], x);
}

bool RepairCrossingStrokes(tag_IMAGEREC& page, const RowsBeforeErasing& before,
                           std::span<const tag_STROKEEND> above,
                           std::span<const tag_STROKEEND> below, const tag_LINEPARAMS& params) {
  if (above.empty() || below.empty()) return false;
  // All are chosen before any is drawn: a bridge drawn early would hide the erased line from the
  // checks of the later ones.
  std::vector<Bridge> bridges;
  BridgeFrom(page, before, Side::kTop, above, EndIndex(below), params.bridgeReach, bridges);
  BridgeFrom(page, before, Side::kBottom, below, EndIndex(above), params.bridgeReach, bridges);
  for (const Bridge& bridge : bridges) {
    DrawThickSegment(page, bridge.start, bridge.end, WholePage(page), Thicken::kAlongX,
                     bridge.width);
  }
  return !bridges.empty();
}

}  // namespace Ostrem
