// A row of a cut-out crosses the barcode and whatever stands beside it. The barcode is taken as the
// first group of bars that counts enough narrow ones. A space wider than the limit starts the group
// afresh at the bar after it, but a bar wider than the limit only sets the count back and starts
// the group again from the row's first bar, so a group can hold wide bars and spaces that came
// before its narrow ones. Once enough are counted, the next wide bar or space ends the group. A
// stain or a scratch changes the size of that group, so only the rows that show the most common
// size are merged.
#include <algorithm>
#include <array>

#include <tavip/kit/barcode/scan_line.h>

namespace Ostrem {
namespace {

constexpr int kLeastBarsInGroup = 7;
constexpr std::size_t kMostElementCounts = 10;

int SpaceBetween(const tag_RUN& bar, const tag_RUN& next) {
  return next.start - bar.end - 1;
}

// A quarter more than the widest bar and space that are within a factor of two of each other.
// That leaves out quiet zones and blots, which have no neighbour of their own size.
int WidthLimitOf(const tag_RUNLIST& bars) {
  int widestPair = 0;
  for (std::size_t i = 1; i < bars.size(); ++i) {
    const int bar = bars[i - 1].Length();
    const int space = SpaceBetween(bars[i - 1], bars[i]);
    if (3 * std::min(bar, space) >= bar + space) widestPair = std::max(widestPair, bar + space);
  }
  return widestPair + widestPair / 4;
}

std::span<const tag_RUN> GroupOf(std::span<const tag_RUN> bars, int widthLimit) {
  std::size_t first = 0;
  std::size_t next = 0;
  for (int narrowBars = 0; next < bars.size(); ++next) {
    const bool wideSpace = next > 0 && SpaceBetween(bars[next - 1], bars[next]) > widthLimit;
    const bool wideBar = bars[next].Length() > widthLimit;
    if (!wideSpace && !wideBar) {
      ++narrowBars;
    } else if (narrowBars >= kLeastBarsInGroup) {
      break;
    } else {
      first = wideBar ? 0 : next;
      narrowBars = wideBar ? 0 : 1;
    }
  }
  return bars.subspan(first, next - first);
}

// -1 for a white row.
int ElementCount(std::span<const tag_RUN> group) {
  return 2 * static_cast<int>(group.size()) - 1;
}

void AddElement(tag_RUN& sum, int start, int end, int tag) {
  sum = {sum.start + start, sum.end + end, tag};
}

struct Tally {
  int elementCount = 0;
  int rows = 0;
  int widthLimit = 0;
};

}  // namespace

ZrmResult FindRowPattern(const tag_IMAGEREC& cutOut, int firstRow, int rows, int& widthLimit) {
  if (firstRow < 0 || rows > cutOut.height - firstRow) return kErrBadArgument;
  std::array<Tally, kMostElementCounts> tallies;
  auto unused = tallies.begin();
  tag_RUNLIST bars;
  for (int y = firstRow; y < firstRow + rows && unused != tallies.end(); ++y) {
    GetRowRuns(0, cutOut.width, bars, cutOut.Row(y));
    const int limit = WidthLimitOf(bars);
    const int count = ElementCount(GroupOf(bars, limit));
    const auto tally = std::ranges::find(tallies.begin(), unused, count, &Tally::elementCount);
    if (tally == unused) ++unused;
    *tally = {count, tally->rows + 1, std::max(tally->widthLimit, limit)};
  }

  Tally best;
  for (const Tally& tally : tallies) {
    if (tally.elementCount > 0 && tally.rows > best.rows) best = tally;
  }
  widthLimit = best.widthLimit;
  return best.elementCount;
}

int BuildScanLine(const tag_IMAGEREC& cutOut, int firstRow, int rows, tag_RUNLIST& line,
                  int widthLimit) {
  int merged = 0;
  tag_RUNLIST bars;
  for (int y = firstRow; y < firstRow + rows; ++y) {
    GetRowRunsInRange(cutOut, 0, cutOut.width, y, bars);
    const auto group = GroupOf(bars, widthLimit);
    if (ElementCount(group) != std::ssize(line)) continue;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i > 0) AddElement(line[2 * i - 1], group[i - 1].end + 1, group[i].start - 1, kSpaceTag);
      AddElement(line[2 * i], group[i].start, group[i].end, kBarTag);
    }
    ++merged;
  }
  return merged;
}

void ReverseScanLine(tag_RUNLIST& line, int merged) {
  if (line.empty()) return;
  const SummedWidth end = SummedWidth{line.back().end} + merged;
  const auto mirrored = [end](int position) { return static_cast<int>(end - position); };
  for (tag_RUN& element : line) {
    element = {mirrored(element.end), mirrored(element.start), element.tag};
  }
  std::ranges::reverse(line);
}

}  // namespace Ostrem
