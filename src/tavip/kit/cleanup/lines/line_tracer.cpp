// From a slice of the seed's usual thickness the line is followed to both sides, expecting each
// slice where the last ten lay on average. Only slices that are no more than the line are taken as
// measured. Between them lies a gap or a crossing stroke: there the line's slices are inferred, and
// the black that leads away from them is noted for repair.
#include <algorithm>
#include <array>
#include <cstdlib>

#include <tavip/kit/cleanup/lines/line_fit.h>
#include <tavip/kit/cleanup/lines/line_tracer.h>
#include <tavip/kit/core/pixels.h>

namespace Ostrem {
namespace {

constexpr int kMaxStubThickness = 3;  // of a seed shorter than kShortSeed

// Where the latest slices lay.
class SliceHistory {
 public:
  explicit SliceHistory(const tag_LINESLICE& reference) : m_mean{reference.top, reference.bottom} {}

  const RowBand& Mean() const { return m_mean; }

  // A slice that misses the mean band is taken for something else.
  void Add(const tag_LINESLICE& slice) {
    if (slice.top > m_mean.bottom || slice.bottom < m_mean.top) return;
    RowBand& oldest = m_bands[m_added++ % kLength];
    m_sum = {m_sum.top + slice.top - oldest.top, m_sum.bottom + slice.bottom - oldest.bottom};
    oldest = {slice.top, slice.bottom};
    const int count = std::min(m_added, kLength);
    m_mean = {(m_sum.top + count / 2) / count, (m_sum.bottom + count / 2) / count};
  }

 private:
  static constexpr int kLength = 10;

  std::array<RowBand, kLength> m_bands{};
  int m_added = 0;
  RowBand m_sum;
  RowBand m_mean;
};

tag_RECT BoxAround(const tag_LINESLICE& slice, const tag_RECT& box) {
  return {std::min(box.left, slice.column), std::min(box.top, slice.top),
          std::max(box.right, slice.column), std::max(box.bottom, slice.bottom)};
}

tag_RECT BoxOf(const tag_LINESLICE& slice) {
  return {slice.column, slice.top, slice.column, slice.bottom};
}

}  // namespace

tag_OBJFILTER LineTracer::SeedFilter() const {
  return {.minRunLength = m_params.seedMinRun, .maxHeight = m_params.seedMaxHeight};
}

bool LineTracer::Examine(const tag_OBJECT& seed, tag_LINEINFO& line) {
  const std::optional<tag_LINESLICE> reference = SeedLineThickness(m_page, seed, m_params);
  if (!reference || !IsPromising(seed, reference->Height())) return false;

  line.thickness = ToCoordinate(reference->Height());
  line.reference = line.start = line.end = *reference;
  line.box = BoxOf(*reference);
  line.measuredCount = 1;
  TraceCounters counters;
  TraceArm(line, Side::kLeft, counters);
  TraceArm(line, Side::kRight, counters);
  return AcceptLine(line, counters, m_params);
}

void LineTracer::Erase(const tag_LINEINFO& line) {
  for (const LineArm* arm : {&line.leftward, &line.rightward}) {
    for (const tag_LINESLICE& slice : arm->slices) {
      if (slice.column < line.start.column || slice.column > line.end.column) continue;
      for (int y = slice.top; y <= slice.bottom; ++y) SetWhiteAt(m_page, slice.column, y);
    }
  }
}

// Rules out the bars and serifs of print before any tracing is spent on them.
bool LineTracer::IsPromising(const tag_OBJECT& seed, int thickness) const {
  const int run = seed.longestRunLength;
  if (run - 1 < kShortSeed && thickness > kMaxStubThickness) return false;
  const bool doubtful = run <= m_params.longRunLimit &&
                        (run <= m_params.shortRunLimit ||
                         (run < 3 * m_params.shortRunLimit && thickness > m_params.thickSeedLimit));
  return !doubtful || run * 100 >= (seed.right - seed.left) * m_params.runShare;
}

bool LineTracer::IsPureLine(const tag_LINESLICE& slice, const RowBand& expected,
                            int thickness) const {
  return expected.top - slice.top <= m_params.riseTolerance &&
         slice.bottom - expected.bottom <= m_params.fallTolerance &&
         slice.Height() - thickness <= m_params.thicknessTolerance;
}

void LineTracer::TraceArm(tag_LINEINFO& line, Side side, TraceCounters& counters) {
  LineArm& arm = side == Side::kLeft ? line.leftward : line.rightward;
  tag_LINESLICE& tip = side == Side::kLeft ? line.start : line.end;
  arm.slices = {line.reference};
  SliceHistory history(line.reference);
  int column = line.reference.column;
  while (const std::optional<tag_LINESLICE> slice = NextLineSlice(
             m_page, line, history.Mean(), column, Outward(side), m_params, counters)) {
    if (IsPureLine(*slice, history.Mean(), line.thickness)) {
      arm.slices.push_back(*slice);
      ++line.measuredCount;
      line.box = BoxAround(*slice, line.box);
      if (std::abs(slice->column - tip.column) > m_params.gapStep) {
        BridgeLineGap(line, arm, tip, *slice);
      }
      tip = *slice;
    }
    history.Add(*slice);
    column = slice->column;
  }
}

void LineTracer::BridgeLineGap(tag_LINEINFO& line, LineArm& arm, const tag_LINESLICE& from,
                               const tag_LINESLICE& to) {
  tag_RECT gap = BoxAround(to, BoxOf(from));
  ++gap.left;
  --gap.right;
  if (m_collectStrokeEnds) {
    CollectStrokeEnds(gap, Side::kTop, line.endsAbove);
    CollectStrokeEnds(gap, Side::kBottom, line.endsBelow);
  }
  const int step = to.column < from.column ? -1 : 1;
  for (int x = from.column + step; x != to.column; x += step) {
    arm.slices.push_back(MakeSlice(gap.top, gap.bottom, x, false));
  }
}

// A stroke joins the line and goes on for at least two rows; a mere bump on the line does not.
void LineTracer::CollectStrokeEnds(const tag_RECT& gap, Side side,
                                   std::vector<tag_STROKEEND>& ends) {
  const int edgeRow = Edge(gap, side);
  const int row = edgeRow + Outward(side);
  const int nextRow = row + Outward(side);
  if (!m_page.Contains(gap.left, nextRow)) return;
  const auto joinsLine = [&](int x) {
    return IsBlack(m_page.Row(row), x) && IsBlack(m_page.Row(edgeRow), x);
  };
  for (int x = gap.left; x <= gap.right; ++x) {
    const int first = x;
    while (x <= gap.right && joinsLine(x)) ++x;
    if (x > first && NextBlack(m_page.Row(nextRow), first, x) < x) {
      ends.push_back({ToCoordinate(first), ToCoordinate(x - 1), ToCoordinate(row)});
    }
  }
}

}  // namespace Ostrem
