#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <vector>

#include <tavip/kit/cleanup/lines/line_slices.h>
#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/words.h>

namespace Ostrem {
namespace {

constexpr int kThickLine = 7;     // from here on slices may stray by half the thickness more
constexpr int kWindowMargin = 3;  // rows looked at beyond the reach of a slice

struct Mode {
  int thickness = 0;
  int count = 0;
};

int SeedEnd(const tag_OBJECT& seed) {
  return seed.longestRunX + seed.longestRunLength - 1;
}

// For each set bit of `columns`, which are black pixels of the word at (x, y), the height of the
// vertical run through it; else 0. In a dark picture such runs are long, so all go together.
std::array<int, kWordBits> RunHeights(const tag_IMAGEREC& page, int x, int y, Word columns) {
  std::array<int, kWordBits> heights{};
  for (const int step : {-1, 1}) {
    int row = step < 0 ? y - 1 : y;
    Word open = columns;
    for (int length = 0; open != 0; ++length, row += step) {
      const Word black = page.Contains(x, row) ? BlackBits(page.Row(row), x, page.width) : 0;
      for (Word ended = open & ~black; ended != 0; ended &= ended - 1) {
        heights[std::countr_zero(ended)] += length;
      }
      open &= black;
    }
  }
  return heights;
}

// Whether a thickness above `maxThickness` occurs more than `count` times along the seed's run.
bool HasThickerMode(const tag_IMAGEREC& page, const tag_OBJECT& seed, int maxThickness, int count) {
  std::map<int, int> counts;
  for (int x = seed.longestRunX / 8 * 8; x < SeedEnd(seed); x += kWordBits) {
    const Word columns = BlackBits(page.Row(seed.longestRunY), x, SeedEnd(seed)) &
                         ~LeftBits(std::max(seed.longestRunX - x, 0));
    for (const int height : RunHeights(page, x, seed.longestRunY, columns)) {
      if (height > maxThickness && ++counts[height] > count) return true;
    }
  }
  return false;
}

bool IsFrequent(const Mode& mode, const tag_OBJECT& seed, const tag_LINEPARAMS& params) {
  const int share = seed.longestRunLength * 10 / std::max<int>(params.thicknessModeRatio, 1);
  return mode.count >= params.thicknessModeMinimum &&
         (mode.count >= params.thicknessModeSureCount || mode.count >= share);
}

// Looks for a line's slice in single columns.
class SliceFinder {
 public:
  SliceFinder(const tag_IMAGEREC& page, const tag_LINEINFO& line, const RowBand& expected,
              const tag_LINEPARAMS& params)
      : m_page(page), m_line(line), m_expected(expected) {
    const int slack = line.thickness >= kThickLine ? line.thickness / 2 : 0;
    m_reach = {expected.top - params.upwardReach - slack,
               expected.bottom + params.downwardReach + slack};
    m_maxHeight = line.thickness + params.extraThickness + 2 * slack;
    m_window = Widened(m_reach, kWindowMargin);
    m_near = Widened(expected, params.thicknessTolerance);
  }

  std::optional<RowBand> SliceAt(int x) const {
    const std::optional<RowBand> slice = ScanWindow(x);
    if (!slice || x < m_line.seedFirst || x > m_line.seedLast) return slice;

    // Where the seed is, the line is known to pass through the seed's row.
    const auto run = VerticalRunAt(m_page, x, m_line.seedRow, m_maxHeight);
    if (!run) return slice;
    if (Fits({std::min<int>(slice->top, run->top), std::max<int>(slice->bottom, run->bottom)})) {
      return slice;
    }
    const RowBand throughSeed{run->top, run->bottom};
    return Fits(throughSeed) ? std::optional(throughSeed) : std::nullopt;
  }

  bool HasBlackNearby(int x) const {
    return Next(true, x, m_near.top, m_near.bottom) <= m_near.bottom;
  }
  bool IsBroken(int x, const RowBand& slice) const {
    return Next(false, x, slice.top, slice.bottom) <= slice.bottom;
  }

 private:
  RowBand Widened(const RowBand& band, int rows) const {
    return {std::max(band.top - rows, 0), std::min(band.bottom + rows, m_page.height - 1)};
  }

  // The first row of a colour in y..last, or one beyond `last`.
  int Next(bool black, int x, int y, int last) const {
    while (y <= last && IsBlack(m_page.Row(y), x) != black) ++y;
    return y;
  }

  bool Fits(const RowBand& band) const {
    return band.top >= m_reach.top && band.bottom <= m_reach.bottom &&
           band.bottom - band.top < m_maxHeight;
  }

  // A fitting run that reaches the expected rows takes in the next one if they fit together, which
  // carries the trace over white flecks inside the line.
  std::optional<RowBand> ScanWindow(int x) const {
    const int lastStart = std::min(m_expected.bottom + 1, m_window.bottom);
    std::optional<RowBand> slice;
    bool joinNext = false;
    for (int y = m_window.top; (y = Next(true, x, y, lastStart)) <= lastStart;) {
      const int top = joinNext ? slice->top : y;
      y = Next(false, x, y, m_window.bottom);
      const RowBand candidate{top, y - 1};
      const bool fits = Fits(candidate);
      if (fits) slice = candidate;
      joinNext = fits && candidate.bottom >= m_expected.top;
    }
    return slice;
  }

  const tag_IMAGEREC& m_page;
  const tag_LINEINFO& m_line;
  RowBand m_expected;
  RowBand m_reach;
  RowBand m_window;
  RowBand m_near;
  int m_maxHeight;
};

}  // namespace

std::optional<tag_LINESLICE> VerticalRunAt(const tag_IMAGEREC& page, int column, int row,
                                           int reach) {
  if (!page.Contains(column, row) || !IsBlack(page.Row(row), column)) return std::nullopt;
  const int firstRow = std::max(row - reach, 0);
  const int lastRow = std::min(row + reach, page.height - 1);
  int top = row;
  int bottom = row;
  while (top > firstRow && IsBlack(page.Row(top - 1), column)) --top;
  while (bottom < lastRow && IsBlack(page.Row(bottom + 1), column)) ++bottom;
  return MakeSlice(top, bottom, column, true);
}

// Runs too thick for a line are only measured in full when they could outnumber the others, so that
// a seed inside a black area costs no more than any other.
std::optional<tag_LINESLICE> SeedLineThickness(const tag_IMAGEREC& page, const tag_OBJECT& seed,
                                               const tag_LINEPARAMS& params) {
  const int maxThickness = std::max<int>(params.maxThickness, 0);
  const auto runAt = [&](int x) { return VerticalRunAt(page, x, seed.longestRunY, maxThickness); };
  std::vector<int> counts(maxThickness + 1);
  int tooThick = 0;
  for (int x = seed.longestRunX; x < SeedEnd(seed); ++x) {
    const auto run = runAt(x);
    if (run) ++(run->Height() > maxThickness ? tooThick : counts[run->Height()]);
  }
  const auto most = std::ranges::max_element(counts);
  const Mode mode{static_cast<int>(most - counts.begin()), *most};
  if (!IsFrequent(mode, seed, params)) return std::nullopt;
  if (tooThick > mode.count && HasThickerMode(page, seed, maxThickness, mode.count)) {
    return std::nullopt;
  }

  for (int x = seed.longestRunX; x < SeedEnd(seed); ++x) {
    const auto run = runAt(x);
    if (run && run->Height() == mode.thickness && run->top >= seed.top - 1 &&
        run->bottom <= seed.bottom + 1) {
      return run;
    }
  }
  return std::nullopt;
}

std::optional<tag_LINESLICE> NextLineSlice(const tag_IMAGEREC& page, const tag_LINEINFO& line,
                                           const RowBand& expected, int column, int step,
                                           const tag_LINEPARAMS& params, TraceCounters& counters) {
  const SliceFinder finder(page, line, expected, params);
  const int interruptionsBefore = counters.interruptions;
  int emptyColumns = 0;
  for (int x = column + step; x >= 0 && x < page.width; x += step) {
    const std::optional<RowBand> slice = finder.SliceAt(x);
    if (slice || finder.HasBlackNearby(x)) {
      counters.interruptions += emptyColumns > 0;
      emptyColumns = 0;
    } else if (++emptyColumns > params.MaxGap) {
      counters.interruptions = interruptionsBefore;
      break;
    }
    if (slice) {
      counters.brokenSlices += finder.IsBroken(x, *slice);
      return MakeSlice(slice->top, slice->bottom, x, true);
    }
  }
  return std::nullopt;
}

}  // namespace Ostrem
