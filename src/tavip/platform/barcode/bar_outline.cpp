// Each bar that the line crosses is followed onto the parallel lines on either side, a pixel apart,
// for as long as a dark run of about its width lies where it was last seen; so it is followed
// along a slant too. A stain, a scratch or a break ends a bar early, and only ink that touches it
// makes it longer: so the symbol ends where a quarter of its bars still reach. Its sides run along
// the bars, whose slant is the median drift of those that were followed far enough to show one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <tavip/platform/barcode/bar_outline.h>

namespace Tavrenna {
namespace {

constexpr int kMinBars = 5;
// The line was read, so its bars are there however pale the print: a thermal label or a carbon copy
// may have ink a few dozen levels from its paper. So the floor is a share of the levels of its own
// ink and paper: their difference must be at least this part of their sum.
constexpr int kMinContrastShare = 32;
// A bar is followed no further than so many times the length of the line, on either side.
constexpr int kMaxReachPerLength = 2;
// Bars followed over fewer lines than this do not show their slant.
constexpr int kMinSlantLines = 8;
// A bar stands the whole height when it ends no further than this from either end of the symbol.
constexpr double kWholeBarTolerance = 2;
constexpr int kPercent = 100;

constexpr int kAbove = 0;
constexpr int kBelow = 1;

// The dark pixels of a line from `first` to `end` - 1.
struct Run {
  int first = 0;
  int end = 0;

  int Width() const { return end - first; }
  double Centre() const { return (first + end - 1) / 2.0; }
};

// A bar as it was followed: where the line crosses it, and where it was last seen on either side.
struct Bar {
  struct End {
    int lines = 0;
    double centre = 0;
  };

  Run found;
  std::array<End, 2> ends;  // Above and below.
};

// The lines parallel to the one across the symbol. Each is looked at for the line's length before
// and after it as well, since the bars of a slanted symbol drift along the lines.
class ParallelLines {
 public:
  ParallelLines(const GreyView& page, PlaneVector start, PlaneVector end)
      : m_page(page),
        m_length(static_cast<int>(std::lround((end - start).Length())) + 1),
        m_along((end - start) * (1 / (end - start).Length())),
        m_below(m_along.TurnedClockwise()),
        m_first(start - m_along * m_length) {}

  // Where the line across the symbol starts and ends in the levels of a line.
  int Start() const { return m_length; }
  int End() const { return 2 * m_length; }
  int MaxReach() const { return kMaxReachPerLength * m_length; }

  // The line so many pixels below the one across the symbol, as the symbol sees it.
  std::vector<std::uint8_t> At(int offset) const {
    return m_page.LevelsAlong(m_first + m_below * offset, m_along, 3 * m_length);
  }
  // Where a point lies in the bitmap: x counts the levels of a line, and y the lines below.
  PlaneVector InBitmap(PlaneVector point) const {
    return m_first + m_along * point.x + m_below * point.y;
  }

 private:
  const GreyView& m_page;
  int m_length;
  PlaneVector m_along;
  PlaneVector m_below;
  PlaneVector m_first;
};

// Halfway between the darkest and the lightest level, the ink and the paper, when they lie far
// enough apart.
std::optional<int> Threshold(std::span<const std::uint8_t> levels) {
  const auto [darkest, lightest] = std::ranges::minmax(levels);
  if ((lightest - darkest) * kMinContrastShare <= lightest + darkest) return std::nullopt;
  return (darkest + lightest + 1) / 2;
}

// The dark run around `x`, which is dark.
Run RunAround(std::span<const std::uint8_t> levels, int threshold, int x) {
  Run run{x, x + 1};
  while (run.first > 0 && levels[run.first - 1] < threshold) --run.first;
  while (run.end < std::ssize(levels) && levels[run.end] < threshold) ++run.end;
  return run;
}

// The bars that the line crosses from `start` to `end` - 1, a pixel either way included.
std::vector<Bar> BarsBetween(std::span<const std::uint8_t> levels, int threshold, int start,
                             int end) {
  std::vector<Bar> bars;
  for (int x = start - 1; x <= end; ++x) {
    if (levels[x] >= threshold) continue;
    const Run run = RunAround(levels, threshold, x);
    bars.push_back({run, {Bar::End{0, run.Centre()}, Bar::End{0, run.Centre()}}});
    x = run.end;
  }
  return bars;
}

// The dark run that goes on with a bar last seen around `centre`: one that covers it or a pixel
// beside it, and is not much wider than the bar was where the line crosses it.
std::optional<Run> Continuation(std::span<const std::uint8_t> levels, int threshold, double centre,
                                int width) {
  const int at = static_cast<int>(std::lround(centre));
  for (const int x : {at, at - 1, at + 1}) {
    if (x < 0 || x >= std::ssize(levels) || levels[x] >= threshold) continue;
    const Run run = RunAround(levels, threshold, x);
    if (run.Width() > width + std::max(1, width / 2)) return std::nullopt;
    return run;
  }
  return std::nullopt;
}

// Follows every bar to one side for as long as it goes on.
void Follow(const ParallelLines& lines, int threshold, int side, std::vector<Bar>& bars) {
  std::vector<Bar*> going;
  for (Bar& bar : bars) going.push_back(&bar);
  for (int distance = 1; !going.empty() && distance <= lines.MaxReach(); ++distance) {
    const std::vector<std::uint8_t> levels = lines.At(side == kAbove ? -distance : distance);
    std::erase_if(going, [&](Bar* bar) {
      Bar::End& end = bar->ends[side];
      const std::optional<Run> run =
          Continuation(levels, threshold, end.centre, bar->found.Width());
      if (run) end = {distance, run->Centre()};
      return !run;
    });
  }
}

// How far the bars move along the lines from one line to the next.
double Slant(const std::vector<Bar>& bars) {
  std::vector<double> drifts;
  for (const Bar& bar : bars) {
    const int lines = bar.ends[kAbove].lines + bar.ends[kBelow].lines;
    if (lines < kMinSlantLines) continue;
    drifts.push_back((bar.ends[kBelow].centre - bar.ends[kAbove].centre) / lines);
  }
  if (drifts.empty()) return 0;
  const auto median = drifts.begin() + std::ssize(drifts) / 2;
  std::ranges::nth_element(drifts, median);
  return *median;
}

// The least of the values that a quarter of them do not exceed.
double ReachedByAQuarter(std::vector<double> values) {
  const auto quarter = values.begin() + std::ssize(values) / 4;
  std::ranges::nth_element(values, quarter);
  return *quarter;
}

// The symbol as a rectangle along its bars. Positions are those of ParallelLines::InBitmap.
BarOutline RectangleAlong(const std::vector<Bar>& bars, double slant) {
  const double norm = std::hypot(1, slant);
  const PlaneVector down{slant / norm, 1 / norm};  // Along the bars.
  const PlaneVector across{1 / norm, -slant / norm};
  std::vector<double> tops, bottoms;
  for (const Bar& bar : bars) {
    tops.push_back(down.Dot({bar.ends[kAbove].centre, -1.0 * bar.ends[kAbove].lines}));
    bottoms.push_back(-down.Dot({bar.ends[kBelow].centre, 1.0 * bar.ends[kBelow].lines}));
  }
  const double top = ReachedByAQuarter(tops), bottom = -ReachedByAQuarter(bottoms);
  const double left = across.Dot({1.0 * bars.front().found.first, 0});
  const double right = across.Dot({bars.back().found.end - 1.0, 0});

  const auto whole = [&](std::size_t i) {
    return tops[i] <= top + kWholeBarTolerance && -bottoms[i] >= bottom - kWholeBarTolerance;
  };
  int wholeBars = 0;
  for (std::size_t i = 0; i < bars.size(); ++i) wholeBars += whole(i);
  return {{across * left + down * top, across * right + down * top, across * right + down * bottom,
           across * left + down * bottom},
          wholeBars * kPercent / static_cast<int>(bars.size())};
}

}  // namespace

std::optional<BarOutline> OutlineBars(const GreyView& page, PlaneVector start, PlaneVector end) {
  if ((end - start).Length() < kMinBars) return std::nullopt;
  const ParallelLines lines(page, start, end);
  const std::vector<std::uint8_t> levels = lines.At(0);
  const std::span<const std::uint8_t> across(levels.begin() + lines.Start(),
                                             levels.begin() + lines.End());
  const std::optional<int> threshold = Threshold(across);
  if (!threshold) return std::nullopt;
  std::vector<Bar> bars = BarsBetween(levels, *threshold, lines.Start(), lines.End());
  if (std::ssize(bars) < kMinBars) return std::nullopt;

  for (const int side : {kAbove, kBelow}) Follow(lines, *threshold, side, bars);
  BarOutline outline = RectangleAlong(bars, Slant(bars));
  for (PlaneVector& corner : outline.corners) corner = lines.InBitmap(corner);
  return outline;
}

}  // namespace Tavrenna
