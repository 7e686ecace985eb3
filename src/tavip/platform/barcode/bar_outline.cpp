// Each bar that the line crosses is followed onto the parallel lines on either side, a pixel apart,
// for as long as a dark run of about its width lies where it was last seen; so it is followed
// along a slant too, and on through other ink that covers it, such as a line of text printed across
// the symbol, when it comes out of that ink as itself. A stain, a scratch or a break ends a bar
// early, and only ink that touches it makes it longer: so the symbol ends where a quarter of its
// bars still reach, or where both its outermost bars do, as the guard bars of EAN and UPC symbols
// reach beyond the others. Its sides run along the bars, whose slant is the median drift of those
// that were followed far enough to show one.
//
// A DataBar symbol is read a pair of characters at a time, and its reader tells where on a line it
// saw the first and the last pair; they may lie in different rows of a stacked symbol. So each such
// line is widened along itself to the ends of its row, and each row is outlined on its own. Such a
// symbol needs no quiet zone, and text or a rule may come within a module of its guard bars; but
// every bar of a row stands the row's height, which a stroke beside it does not. So the row takes
// the bars that its line crosses, and on either side as many more, one after the other, as stand
// as high as those.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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
// Inside a row of a DataBar symbol no space is wider than 9 modules.
constexpr double kWidestSpaceModules = 10;
// A row holds at most 11 of the pairs of characters that its reader sees on a line.
constexpr int kMaxRowPerLine = 11;
// A line that crosses a whole row may miss the guard bar, a module wide, and the space inside it.
constexpr int kGuardModules = 2;
// Of the bars that a line across a DataBar row crosses, at least this part stand the same height.
constexpr double kMinShareOfOneHeight = 0.75;

constexpr int kAbove = 0;
constexpr int kBelow = 1;

// The dark pixels of a line from `first` to `end` - 1.
struct Run {
  int first = 0;
  int end = 0;

  int Width() const { return end - first; }
  double Centre() const { return (first + end - 1) / 2.0; }
  // Whether the run on the next line goes on with this one: it shares a pixel's place along the
  // line with it, or, where this is a hairline, lies next to it, as a slanted hairline steps.
  bool GoesOnWith(const Run& next) const {
    const int reach = Width() == 1 ? 1 : 0;
    return next.first < end + reach && first - reach < next.end;
  }
};

// A bar as it was followed: where the line crosses it, and where it was last seen on either side.
struct Bar {
  struct End {
    int lines = 0;
    Run run;  // The last run seen.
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
  int Length() const { return m_length; }

  // The line so many pixels below the one across the symbol, as the symbol sees it.
  std::vector<std::uint8_t> At(int offset) const {
    return m_page.LevelsAlong(m_first + m_below * offset, m_along, 3 * m_length);
  }
  // Where a point lies in the bitmap: x counts the levels of a line, and y the lines below.
  PlaneVector InBitmap(PlaneVector point) const {
    return m_first + m_along * point.x + m_below * point.y;
  }
  // Where a point of the bitmap lies among the levels of a line.
  double Along(PlaneVector point) const { return (point - m_first).Dot(m_along); }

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
    bars.push_back({run, {Bar::End{0, run}, Bar::End{0, run}}});
    x = run.end;
  }
  return bars;
}

// What a line shows of a bar last seen as `last`: the dark run that covers its centre or a pixel
// beside it, goes on with it, and is not much wider than the bar was where the line crosses it; or
// a wider run, where other ink covers the bar; or nothing. Where the rows of a stacked symbol meet,
// the bars of one row end on a line of the opposite pattern, whose dark runs lie beside them.
struct Sight {
  std::optional<Run> run;
  bool covered = false;
};

Sight Continuation(std::span<const std::uint8_t> levels, int threshold, const Run& last,
                   int width) {
  const int at = static_cast<int>(std::lround(last.Centre()));
  for (const int x : {at, at - 1, at + 1}) {
    if (x < 0 || x >= std::ssize(levels) || levels[x] >= threshold) continue;
    const Run run = RunAround(levels, threshold, x);
    if (!last.GoesOnWith(run)) continue;
    if (run.Width() > width + std::max(1, width / 2)) return {std::nullopt, true};
    return {run};
  }
  return {};
}

// Follows every bar to one side for as long as it goes on. A line of text may be printed through
// the bars: a bar is followed on through other ink that covers it, for a while, and ends where it
// was last seen unless it comes out of that ink as itself.
void Follow(const ParallelLines& lines, int threshold, int side, std::vector<Bar>& bars) {
  struct Going {
    Bar* bar;
    int coveredLines = 0;
  };
  std::vector<Going> going;
  for (Bar& bar : bars) going.push_back({&bar});
  for (int distance = 1; !going.empty() && distance <= lines.MaxReach(); ++distance) {
    const std::vector<std::uint8_t> levels = lines.At(side == kAbove ? -distance : distance);
    std::erase_if(going, [&](Going& bar) {
      Bar::End& end = bar.bar->ends[side];
      const Sight sight = Continuation(levels, threshold, end.run, bar.bar->found.Width());
      if (sight.run) {
        end = {distance, *sight.run};
        bar.coveredLines = 0;
        return false;
      }
      return !sight.covered || ++bar.coveredLines > lines.Length();
    });
  }
}

// A row of a symbol: the lines parallel to one across it, and its bars as they were followed.
struct Row {
  ParallelLines lines;
  std::vector<Bar> bars;
};

// The direction along the bars of a symbol so slanted, in the levels and lines of a row.
PlaneVector AlongBars(double slant) {
  const double norm = std::hypot(1, slant);
  return {slant / norm, 1 / norm};
}

// Where a bar ends above and below, measured along the bars.
struct BarEnds {
  double top;
  double bottom;
};

BarEnds EndsOf(const Bar& bar, PlaneVector down) {
  return {down.Dot({bar.ends[kAbove].run.Centre(), -1.0 * bar.ends[kAbove].lines}),
          down.Dot({bar.ends[kBelow].run.Centre(), 1.0 * bar.ends[kBelow].lines})};
}

// The least of the values that one in `parts` of them do not exceed: the median for kHalf.
constexpr int kHalf = 2;
constexpr int kQuarter = 4;
double ReachedByAPart(std::vector<double> values, int parts) {
  const auto at = values.begin() + std::ssize(values) / parts;
  std::ranges::nth_element(values, at);
  return *at;
}

// How far the bars move along the lines from one line to the next: the same in every row.
double Slant(std::span<const Row> rows) {
  std::vector<double> drifts;
  for (const Row& row : rows) {
    for (const Bar& bar : row.bars) {
      const int lines = bar.ends[kAbove].lines + bar.ends[kBelow].lines;
      if (lines < kMinSlantLines) continue;
      drifts.push_back((bar.ends[kBelow].run.Centre() - bar.ends[kAbove].run.Centre()) / lines);
    }
  }
  return drifts.empty() ? 0 : ReachedByAPart(std::move(drifts), kHalf);
}

// The row as a rectangle along its bars, in the bitmap.
BarOutline RectangleAlong(const Row& row, double slant) {
  const std::vector<Bar>& bars = row.bars;
  const PlaneVector down = AlongBars(slant);
  const PlaneVector across{down.y, -down.x};
  std::vector<double> tops, bottoms;
  for (const Bar& bar : bars) {
    const BarEnds ends = EndsOf(bar, down);
    tops.push_back(ends.top);
    bottoms.push_back(-ends.bottom);
  }
  const double top = ReachedByAPart(tops, kQuarter), bottom = -ReachedByAPart(bottoms, kQuarter);
  const double left = across.Dot({1.0 * bars.front().found.first, 0});
  const double right = across.Dot({bars.back().found.end - 1.0, 0});

  const auto whole = [&](std::size_t i) {
    return tops[i] <= top + kWholeBarTolerance && -bottoms[i] >= bottom - kWholeBarTolerance;
  };
  int wholeBars = 0;
  for (std::size_t i = 0; i < bars.size(); ++i) wholeBars += whole(i);
  // The guard bars of an EAN or UPC symbol reach further than the others, and are its first and
  // last; a stroke that touches one end of a symbol does not touch the other.
  const double outerTop = std::min(top, std::max(tops.front(), tops.back()));
  const double outerBottom = std::max(bottom, std::min(-bottoms.front(), -bottoms.back()));
  return {{row.lines.InBitmap(across * left + down * outerTop),
           row.lines.InBitmap(across * right + down * outerTop),
           row.lines.InBitmap(across * right + down * outerBottom),
           row.lines.InBitmap(across * left + down * outerBottom)},
          static_cast<int>(bars.size()),
          wholeBars};
}

// The bars that the line crosses, each followed as far as it goes; nothing when it crosses too few,
// or has too little contrast.
std::optional<Row> FollowRow(const GreyView& page, PlaneVector start, PlaneVector end) {
  if ((end - start).Length() < kMinBars) return std::nullopt;
  Row row{ParallelLines(page, start, end), {}};
  const std::vector<std::uint8_t> levels = row.lines.At(0);
  const std::span<const std::uint8_t> across(levels.begin() + row.lines.Start(),
                                             levels.begin() + row.lines.End());
  const std::optional<int> threshold = Threshold(across);
  if (!threshold) return std::nullopt;
  row.bars = BarsBetween(levels, *threshold, row.lines.Start(), row.lines.End());
  if (std::ssize(row.bars) < kMinBars) return std::nullopt;
  for (const int side : {kAbove, kBelow}) Follow(row.lines, *threshold, side, row.bars);
  return row;
}

// The width of a module: halfway between those of the narrowest dark and light runs, which ink
// that spreads or fades makes wider and narrower alike. `levels` start and end dark.
double ModuleWidth(std::span<const std::uint8_t> levels, int threshold) {
  int narrowest[2] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  for (std::size_t first = 0, end = 0; first < levels.size(); first = end) {
    const bool dark = levels[first] < threshold;
    for (end = first + 1; end < levels.size() && (levels[end] < threshold) == dark; ++end) {
    }
    narrowest[dark] = std::min<int>(narrowest[dark], end - first);
  }
  if (narrowest[false] == std::numeric_limits<int>::max()) return narrowest[true];
  return (narrowest[false] + narrowest[true]) / 2.0;
}

// The line moved along itself to the first and the last bar of its row.
std::optional<LineAcross> WidenedToRow(const GreyView& page, const LineAcross& line) {
  const double length = (line.end - line.start).Length();
  if (length < kMinBars) return std::nullopt;
  const PlaneVector along = (line.end - line.start) * (1 / length);
  const int count = static_cast<int>(std::lround(length)) + 1;
  const int reach = kMaxRowPerLine * count;
  const PlaneVector first = line.start - along * reach;
  const std::vector<std::uint8_t> levels = page.LevelsAlong(first, along, reach + count + reach);
  const std::optional<int> threshold =
      Threshold(std::span(levels).subspan(reach, static_cast<std::size_t>(count)));
  if (!threshold) return std::nullopt;

  const auto dark = [&](int i) { return levels[i] < *threshold; };
  int start = reach, end = reach + count - 1;
  while (start < end && !dark(start)) ++start;
  while (end > start && !dark(end)) --end;
  if (!dark(start)) return std::nullopt;
  const double widest =
      kWidestSpaceModules *
      ModuleWidth(std::span(levels).subspan(start, static_cast<std::size_t>(end - start + 1)),
                  *threshold);
  for (int i = end + 1; i < std::ssize(levels) && i - end <= widest; ++i) {
    if (dark(i)) end = i;
  }
  for (int i = start - 1; i >= 0 && start - i <= widest; --i) {
    if (dark(i)) start = i;
  }
  return LineAcross{first + along * start, first + along * end};
}

// The bars of a row that lie before and after the part of it that was read, each from that part
// outwards, and how far from it each lies; the row keeps those of that part.
struct BarsBeyond {
  struct Beyond {
    Bar bar;
    double distance;
  };
  std::vector<Beyond> before;
  std::vector<Beyond> after;
};

BarsBeyond SplitAtRead(Row& row, const LineAcross& read) {
  const double from = row.lines.Along(read.start), to = row.lines.Along(read.end);
  const double first = std::min(from, to), last = std::max(from, to);
  BarsBeyond beyond;
  std::vector<Bar> inside;
  for (const Bar& bar : row.bars) {
    if (bar.found.end - 1 < first) {
      beyond.before.push_back({bar, first - (bar.found.end - 1)});
    } else if (bar.found.first > last) {
      beyond.after.push_back({bar, bar.found.first - last});
    } else {
      inside.push_back(bar);
    }
  }
  std::ranges::reverse(beyond.before);
  row.bars = std::move(inside);
  return beyond;
}

// The width of a module, in a row whose narrowest bars are a module wide.
int NarrowestBar(const Row& row) {
  return std::ranges::min(row.bars, {}, [](const Bar& bar) { return bar.found.Width(); })
      .found.Width();
}

// Gives the row, on either side of the bars that were read, the bars beyond them that lie within
// `reach` pixels, up to the first that does not stand as high as those: a stain may shorten a bar,
// but only inside what was read. False when the bars that were read do not stand one height, as
// those of a DataBar row do: then the line lies elsewhere.
bool WidenByBarsOfItsHeight(Row& row, const BarsBeyond& beyond, double slant, double reach) {
  const PlaneVector down = AlongBars(slant);
  std::vector<double> tops, bottoms;
  for (const Bar& bar : row.bars) {
    const BarEnds ends = EndsOf(bar, down);
    tops.push_back(ends.top);
    bottoms.push_back(ends.bottom);
  }
  const double top = ReachedByAPart(tops, kHalf), bottom = ReachedByAPart(bottoms, kHalf);
  const double tolerance = std::max<double>(kWholeBarTolerance, NarrowestBar(row));
  const auto standsAsHigh = [&](const Bar& bar) {
    const BarEnds ends = EndsOf(bar, down);
    return std::abs(ends.top - top) <= tolerance && std::abs(ends.bottom - bottom) <= tolerance;
  };
  if (std::ranges::count_if(row.bars, standsAsHigh) < kMinShareOfOneHeight * row.bars.size()) {
    return false;
  }
  const auto taken = [&](const std::vector<BarsBeyond::Beyond>& candidates) {
    std::vector<Bar> bars;
    for (const auto& [bar, distance] : candidates) {
      if (distance > reach || !standsAsHigh(bar)) break;
      bars.push_back(bar);
    }
    return bars;
  };
  std::vector<Bar> bars = taken(beyond.before);
  std::ranges::reverse(bars);
  bars.insert(bars.end(), row.bars.begin(), row.bars.end());
  const std::vector<Bar> after = taken(beyond.after);
  bars.insert(bars.end(), after.begin(), after.end());
  row.bars = std::move(bars);
  return true;
}

// The rectangle around all the outlines, along the bars of the first.
BarOutline Around(std::span<const BarOutline> outlines) {
  const std::array<PlaneVector, 4>& first = outlines.front().corners;
  const PlaneVector across = (first[1] - first[0]) * (1 / (first[1] - first[0]).Length());
  const PlaneVector down = across.TurnedClockwise();
  double left = std::numeric_limits<double>::max(), top = left;
  double right = std::numeric_limits<double>::lowest(), bottom = right;
  BarOutline around;
  for (const BarOutline& outline : outlines) {
    for (const PlaneVector corner : outline.corners) {
      left = std::min(left, across.Dot(corner - first[0]));
      right = std::max(right, across.Dot(corner - first[0]));
      top = std::min(top, down.Dot(corner - first[0]));
      bottom = std::max(bottom, down.Dot(corner - first[0]));
    }
    around.bars += outline.bars;
    around.wholeBars += outline.wholeBars;
  }
  around.corners = {first[0] + across * left + down * top, first[0] + across * right + down * top,
                    first[0] + across * right + down * bottom,
                    first[0] + across * left + down * bottom};
  return around;
}

}  // namespace

std::optional<BarOutline> OutlineBars(const GreyView& page, PlaneVector start, PlaneVector end) {
  const std::optional<Row> row = FollowRow(page, start, end);
  if (!row) return std::nullopt;
  return RectangleAlong(*row, Slant({&*row, 1}));
}

std::optional<BarOutline> OutlineRows(const GreyView& page, std::span<const LineAcross> lines,
                                      bool wholeRows, RowReach reach) {
  const bool ofItsHeight = reach == RowReach::kBarsOfItsHeight;
  std::vector<Row> rows;
  std::vector<BarsBeyond> beyond;
  for (const LineAcross& line : lines) {
    const std::optional<LineAcross> widened = WidenedToRow(page, line);
    std::optional<Row> row = widened ? FollowRow(page, widened->start, widened->end) : std::nullopt;
    if (!row) return std::nullopt;
    if (ofItsHeight) beyond.push_back(SplitAtRead(*row, line));
    if (std::ssize(row->bars) < kMinBars) return std::nullopt;
    rows.push_back(std::move(*row));
  }
  if (rows.empty()) return std::nullopt;
  // The bars that were read show the slant, whatever lies beside them.
  const double slant = Slant(rows);
  std::vector<BarOutline> outlines;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (ofItsHeight) {
      const double guardReach = wholeRows ? kGuardModules * NarrowestBar(rows[i])
                                          : std::numeric_limits<double>::infinity();
      if (!WidenByBarsOfItsHeight(rows[i], beyond[i], slant, guardReach)) return std::nullopt;
    }
    outlines.push_back(RectangleAlong(rows[i], slant));
  }
  return Around(outlines);
}

}  // namespace Tavrenna
