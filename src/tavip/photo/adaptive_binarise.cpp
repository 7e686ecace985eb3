// The sum over a window follows from its neighbour's by adding the line that enters and taking
// away the one that leaves: rows for the column sums, then column sums along the row. So the cost
// does not depend on the window. Sums are compared with a table by grey level, not divided.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include <tavip/photo/adaptive_binarise.h>
#include <tavip/photo/pixel_access.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib::Photo {
namespace {

constexpr int kMinWindow = 3;
// Keeps a column's sum within an int. A window this large has long become the picture's mean.
constexpr int kMaxWindow = (1 << 23) - 1;
// Any offset beyond this decides all pixels the same way.
constexpr int kMaxOffset = 2 * kGreyLevels;

constexpr int kDefaultPercent = 2;
constexpr int kMaxPercent = 20;
constexpr int kHoleWeight = 10;

constexpr std::uint8_t kMarked = 254;
constexpr int kSurelyBlackBelow = 32;
constexpr int kSurelyWhiteFrom = 225;
constexpr int kAmbiguousLevels = 15;
constexpr int kDarkNeighbourhood = 10;

int WindowByPercent(const RawImage& image, int percent) {
  const auto side = static_cast<int>(std::int64_t{image.LargerSide()} * percent / 100);
  return std::max(side | 1, kMinWindow);
}

// The lines (rows or columns) that a window covers as it slides over a mirrored picture.
struct SlidingWindow {
  SlidingWindow(int window, int extent) : entering(extent), leaving(extent) {
    const int half = window / 2;
    const int period = std::max(2 * (extent - 1), 1);
    const auto mirror = [&](int position) {
      const int phase = std::abs(position) % period;
      return phase < extent ? phase : period - phase;
    };

    atStart.resize(std::min(half + 1, extent));
    for (int i = 0; i < std::min(window, period); ++i) {
      atStart[mirror(i - half)] += window / period + (i < window % period);
    }
    for (int i = 0; i < extent; ++i) {
      entering[i] = mirror(i + half + 1);
      leaving[i] = mirror(i - half);
    }
  }

  std::vector<int> atStart;   // How often the window around line 0 covers each of the first lines.
  std::vector<int> entering;  // The lines that come and go on the step from line i to the next.
  std::vector<int> leaving;
};

// The window sums above which a pixel of one grey level is black, or at least marked.
struct SumLimits {
  std::int64_t black;
  std::int64_t marked;
};
using LimitTable = std::array<SumLimits, kGreyLevels>;

LimitTable MakeLimitTable(int window, int offset, bool markAmbiguous) {
  using Sum = std::numeric_limits<std::int64_t>;
  const std::int64_t area = std::int64_t{window} * window;
  LimitTable table;
  for (int level = 0; level < kGreyLevels; ++level) {
    const std::int64_t black = (level + Clamp(offset, -kMaxOffset, kMaxOffset)) * area - area / 2;
    table[level] = {black, markAmbiguous ? black - kAmbiguousLevels * area : black};
  }
  if (markAmbiguous) {
    std::fill_n(table.begin(), kSurelyBlackBelow, SumLimits{Sum::min(), Sum::min()});
    std::fill(table.begin() + kSurelyWhiteFrom, table.end(), SumLimits{Sum::max(), Sum::max()});
  }
  return table;
}

TAVIP_HOT_LOOP void AddRow(const std::uint8_t* row, int times, int width, int* __restrict sums) {
  for (int x = 0; x < width; ++x) sums[x] += times * row[x];
}

TAVIP_HOT_LOOP void ClassifyRow(const std::uint8_t* row, const int* columnSums,
                                const SlidingWindow& columns, const LimitTable& table,
                                std::uint8_t* __restrict out) {
  std::int64_t sum = 0;
  for (std::size_t x = 0; x < columns.atStart.size(); ++x) {
    sum += std::int64_t{columns.atStart[x]} * columnSums[x];
  }
  for (std::size_t x = 0; x < columns.entering.size(); ++x) {
    // Arithmetic in place of branches, which noise would make unpredictable.
    const SumLimits& limits = table[row[x]];
    out[x] = (kMarked + (sum <= limits.marked)) * (sum <= limits.black);
    sum += columnSums[columns.entering[x]] - columnSums[columns.leaving[x]];
  }
}

RawImage Classify(const RawImage& grey, int window, const LimitTable& table) {
  const int width = grey.Width();
  const SlidingWindow columns(window, width);
  const SlidingWindow rows(window, grey.Height());

  std::vector<int> sums(width);
  for (int y = 0; y < std::ssize(rows.atStart); ++y) {
    AddRow(grey.Row(y), rows.atStart[y], width, sums.data());
  }
  RawImage result(width, grey.Height(), kGrey);
  for (int y = 0; y < grey.Height(); ++y) {
    ClassifyRow(grey.Row(y), sums.data(), columns, table, result.Row(y));
    AddRow(grey.Row(rows.leaving[y]), -1, width, sums.data());
    AddRow(grey.Row(rows.entering[y]), 1, width, sums.data());
  }
  return result;
}

struct Neighbourhood {
  const std::uint8_t* above;
  const std::uint8_t* row;
  const std::uint8_t* below;

  // The neighbours of column `x` that have `level`, at 2 for an edge and 1 for a corner.
  std::uint8_t Weight(int x, std::uint8_t level) const {
    const auto has = [level](std::uint8_t pixel) -> std::uint8_t { return pixel == level; };
    return 2 * (has(above[x]) + has(row[x - 1]) + has(row[x + 1]) + has(below[x])) +
           has(above[x - 1]) + has(above[x + 1]) + has(below[x - 1]) + has(below[x + 1]);
  }
};

// Calls rewrite(neighbourhood, row) for each inner row; the neighbourhood shows the old pixels.
template <typename Rewrite>
void RewriteInnerRows(RawImage& image, Rewrite rewrite) {
  RewriteRows<1>(image, [&](int y, RowWindow<1> rows) {
    if (y == 0 || y == image.Height() - 1) return;
    rewrite(Neighbourhood{rows[0], rows[1], rows[2]}, image.Row(y));
  });
}

TAVIP_HOT_LOOP void ResolveMarks(Neighbourhood around, int width, std::uint8_t* __restrict out) {
  for (int x = 1; x < width - 1; ++x) {
    const std::uint8_t darkness = 2 * around.Weight(x, kBlack) + around.Weight(x, kMarked);
    const std::uint8_t verdict = darkness < kDarkNeighbourhood ? kWhite : kBlack;
    out[x] = around.row[x] == kMarked ? verdict : around.row[x];
  }
}

// Returns whether there was a hole.
TAVIP_HOT_LOOP bool BlackenHoles(Neighbourhood around, int width, int minWeight,
                                 std::uint8_t* __restrict out) {
  std::uint8_t found = 0;
  for (int x = 1; x < width - 1; ++x) {
    const std::uint8_t hole = (around.row[x] == kWhite) & (around.Weight(x, kBlack) >= minWeight);
    out[x] = hole ? kBlack : around.row[x];
    found |= hole;
  }
  return found != 0;
}

}  // namespace

void AdaptiveBinarise(RawImage& image, int offset, int window, bool markAmbiguous) {
  if (!IsWithinLimits(image) || image.IsBilevel()) return;
  image.ToGrey();

  window = std::min(window < 2 ? WindowByPercent(image, 1) : window | 1, kMaxWindow);
  image = Classify(image, window, MakeLimitTable(window, offset, markAmbiguous));
  if (markAmbiguous) {
    RewriteInnerRows(image, [&](Neighbourhood around, std::uint8_t* row) {
      ResolveMarks(around, image.Width(), row);
    });
  }
  image.SetBilevel(true);
}

void AdaptiveBinariseByPercent(RawImage& image, int offset, int percent, bool markAmbiguous) {
  if (!IsWithinLimits(image)) return;
  if (!IsInRange(percent, 1, kMaxPercent)) percent = kDefaultPercent;
  AdaptiveBinarise(image, offset, WindowByPercent(image, percent), markAmbiguous);
  if (percent != kDefaultPercent) FillWhiteHoles(image, kHoleWeight);
}

void FillWhiteHoles(RawImage& image, int minWeight) {
  if (image.IsColour()) return;
  bool found = false;
  RewriteInnerRows(image, [&](Neighbourhood around, std::uint8_t* row) {
    found |= BlackenHoles(around, image.Width(), minWeight, row);
  });
  if (!found) return;
  for (std::uint8_t& level : image.Bytes()) level = level == kWhite ? kWhite : kBlack;
}

}  // namespace TavIpLib::Photo
