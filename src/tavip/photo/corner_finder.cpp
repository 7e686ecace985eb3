// Coming from a side of the picture, the first strong contrast that a scan line meets is usually
// the sheet's border. Such hits crowd into a band of the histogram of their depths, while hits on
// dirt or on the neighbouring borders scatter; a line fitted through the band is the border.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <vector>

#include <tavip/photo/blur.h>
#include <tavip/photo/corner_finder.h>
#include <tavip/photo/pixel_access.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib::Photo {
namespace {

constexpr int kRangeRadius = 2;
constexpr int kMinEdgeRange = 25;
constexpr std::uint8_t kEdge = kBlack;
constexpr std::uint8_t kNoEdge = kWhite;

constexpr int kBinWidth = 5;
constexpr int kNoHit = -1;
// A band this wide may hold hits on something else besides the border.
constexpr int kWideBand = 50;

// The minimum and maximum of a square are separable: down the columns first, then along the row.
// `lows` and `highs` are scratch for one row.
TAVIP_HOT_LOOP void MarkEdgeRow(RowWindow<kRangeRadius> rows, int width,
                                std::uint8_t* __restrict lows, std::uint8_t* __restrict highs,
                                std::uint8_t* __restrict out) {
  const auto lower = [](std::uint8_t a, std::uint8_t b) { return a < b ? a : b; };
  const auto higher = [](std::uint8_t a, std::uint8_t b) { return a > b ? a : b; };
  const auto down = [&](auto pick, int x) {
    return pick(pick(pick(rows[0][x], rows[1][x]), pick(rows[2][x], rows[3][x])), rows[4][x]);
  };
  const auto along = [](auto pick, const std::uint8_t* at) {
    return pick(pick(pick(at[-2], at[-1]), pick(at[0], at[1])), at[2]);
  };
  for (int x = 0; x < width; ++x) {
    lows[x] = down(lower, x);
    highs[x] = down(higher, x);
  }
  for (int x = kRangeRadius; x < width - kRangeRadius; ++x) {
    const std::uint8_t range = along(higher, highs + x) - along(lower, lows + x);
    out[x] = range < kMinEdgeRange ? kNoEdge : kEdge;
  }
}

int FirstHitInRow(std::span<const std::uint8_t> row, bool fromLeft) {
  if (fromLeft) {
    const auto hit = std::find(row.begin(), row.end(), kEdge);
    return hit == row.end() ? kNoHit : static_cast<int>(hit - row.begin());
  }
  const auto hit = std::find(row.rbegin(), row.rend(), kEdge);
  return hit == row.rend() ? kNoHit : static_cast<int>(row.rend() - hit) - 1;
}

TAVIP_HOT_LOOP void NoteFirstHits(const std::uint8_t* row, int width, int y, int* __restrict hits) {
  for (int x = 0; x < width; ++x) {
    const bool isFirst = (row[x] == kEdge) & (hits[x] == kNoHit);
    hits[x] = isFirst ? y : hits[x];
  }
}

// A scan line that met nothing stands at the side it started from, and does not vote.
BorderLine FitHits(std::vector<int> hits, bool fromStart, int extent) {
  std::vector<int> histogram(extent / kBinWidth + 1);
  for (int& hit : hits) {
    if (hit == kNoHit) {
      hit = fromStart ? 0 : extent - 1;
    } else {
      ++histogram[hit / kBinWidth];
    }
  }
  return FitBorderLine(histogram, hits, fromStart, kBinWidth, extent);
}

struct Band {
  int low;
  int high;  // Exclusive.
};

// The positions around the peak, as far as the counts stay above half of it.
Band FindPeakBand(std::span<const int> histogram, bool fromStart, int binWidth, int extent) {
  const int last = static_cast<int>(histogram.size()) - 1;
  // Unless a bin beats the first one scanned, the peak is bin 0. From the far side that band is
  // normally empty, so a blank picture, or hits only in the last bin, give no border.
  int peak = 0;
  int highest = histogram[fromStart ? 0 : last];
  for (int i = 0; i <= last; ++i) {
    const int bin = fromStart ? i : last - i;
    if (histogram[bin] > highest) {
      highest = histogram[bin];
      peak = bin;
    }
  }

  int lowBin = peak;
  int highBin = peak;
  while (lowBin > 0 && histogram[lowBin] > highest / 2) --lowBin;
  while (highBin < last && histogram[highBin] > highest / 2) ++highBin;
  return {Clamp(lowBin * binWidth - binWidth / 2, 0, extent),
          Clamp(highBin * binWidth + binWidth / 2, 0, extent)};
}

// The entry before and after which the positions have the most similar means.
std::size_t FindSplit(std::span<const double> positions) {
  const std::size_t count = positions.size();
  const double total = std::accumulate(positions.begin(), positions.end(), 0.0);
  std::size_t split = 0;
  double best = 1e9;
  double before = 0;
  for (std::size_t k = 1; k + 1 < count; ++k) {
    before += positions[k - 1];
    const double gap = std::abs((before + positions[k]) / static_cast<double>(k) -
                                (total - before) / static_cast<double>(count - k - 1));
    if (gap < best) {
      best = gap;
      split = k;
    }
  }
  return split;
}

}  // namespace

RawArray<RawPoint> FindDocumentCorners(const RawImage& image) {
  RawImage edges = image.GreyCopy();
  if (edges.IsColour() || edges.IsEmpty()) return {};
  Blur5x5(edges);
  LocalRangeEdgeMap(edges);

  const BorderLine left = FindVerticalBorder(edges, true);
  const BorderLine right = FindVerticalBorder(edges, false);
  const BorderLine top = FindHorizontalBorder(edges, true);
  const BorderLine bottom = FindHorizontalBorder(edges, false);
  if (!left.valid || !right.valid || !top.valid || !bottom.valid) return {};

  RawArray<RawPoint> corners;
  corners.Push(IntersectBorderLines(left, top));
  corners.Push(IntersectBorderLines(right, top));
  corners.Push(IntersectBorderLines(right, bottom));
  corners.Push(IntersectBorderLines(left, bottom));
  return corners;
}

void LocalRangeEdgeMap(RawImage& image) {
  if (image.IsColour()) return;

  std::vector<std::uint8_t> lows(image.Width());
  std::vector<std::uint8_t> highs(image.Width());
  RewriteRows<kRangeRadius>(image, [&](int y, RowWindow<kRangeRadius> rows) {
    std::fill_n(image.Row(y), image.Width(), kNoEdge);
    if (y < kRangeRadius || y >= image.Height() - kRangeRadius) return;
    MarkEdgeRow(rows, image.Width(), lows.data(), highs.data(), image.Row(y));
  });
}

BorderLine FindVerticalBorder(const RawImage& edgeMap, bool fromLeft) {
  std::vector<int> hits(edgeMap.Height());
  for (int y = 0; y < edgeMap.Height(); ++y) {
    hits[y] = FirstHitInRow(std::span(edgeMap.Row(y), edgeMap.Width()), fromLeft);
  }
  return FitHits(std::move(hits), fromLeft, edgeMap.Width());
}

BorderLine FindHorizontalBorder(const RawImage& edgeMap, bool fromTop) {
  // All columns advance together, a row at a time, to read memory in order.
  std::vector<int> hits(edgeMap.Width(), kNoHit);
  for (int i = 0; i < edgeMap.Height(); ++i) {
    const int y = fromTop ? i : edgeMap.Height() - 1 - i;
    NoteFirstHits(edgeMap.Row(y), edgeMap.Width(), y, hits.data());
  }
  return FitHits(std::move(hits), fromTop, edgeMap.Height());
}

BorderLine FitBorderLine(std::span<const int> histogram, std::span<const int> positions,
                         bool fromStart, int binWidth, int extent) {
  if (histogram.empty()) return {};
  const Band band = FindPeakBand(histogram, fromStart, binWidth, extent);

  std::vector<double> depths;
  std::vector<double> scanLines;
  for (std::size_t line = 0; line < positions.size(); ++line) {
    if (positions[line] < band.low || positions[line] >= band.high) continue;
    depths.push_back(positions[line]);
    scanLines.push_back(static_cast<double>(line));
  }
  if (depths.empty() || band.high - band.low < kWideBand) return FitLeastSquares(depths, scanLines);

  // Only the longer side of the split is trusted.
  const std::size_t split = FindSplit(depths);
  const bool keepTail = split < depths.size() / 2;
  const std::size_t first = keepTail ? split : 0;
  const std::size_t count = keepTail ? depths.size() - split : split + 1;
  return FitLeastSquares(std::span(depths).subspan(first, count),
                         std::span(scanLines).subspan(first, count));
}

RawPoint IntersectBorderLines(const BorderLine& side, const BorderLine& topOrBottom) {
  const double determinant = topOrBottom.slope * side.slope - 1;
  if (determinant == 0) return {};
  return {Truncate((-side.intercept - topOrBottom.intercept * side.slope) / determinant),
          Truncate((-topOrBottom.intercept - side.intercept * topOrBottom.slope) / determinant)};
}

}  // namespace TavIpLib::Photo
