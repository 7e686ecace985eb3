// Rows and columns differ only in which edge is projected, so each routine takes that side and
// works on points with one coordinate along the lines and one across them.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <tavip/kit/cleanup/skew/angles.h>
#include <tavip/kit/cleanup/skew/projections.h>
#include <tavip/kit/core/entry.h>

namespace Ostrem {
namespace {

constexpr int kMaxAngle = 450;
constexpr int kTanScale = 10000;

// The tangent times kTanScale.
int SkewTanTable(int angle) {
  static const auto kTable = [] {
    std::array<int, 2 * kMaxAngle + 1> table{};
    for (int tenths = -kMaxAngle; tenths <= kMaxAngle; ++tenths) {
      table[tenths + kMaxAngle] = static_cast<int>(std::tan(TurnRadians(tenths)) * kTanScale);
    }
    return table;
  }();
  return kTable[std::clamp(angle, -kMaxAngle, kMaxAngle) + kMaxAngle];
}

// The middle of an object's edge.
struct EdgePoint {
  int along;
  int across;
};

class Projection {
 public:
  Projection(const SkewObjectList& list, Side side, int selection)
      : m_length(IsLeftOrRight(side) ? list.height : list.width),
        m_depth(IsLeftOrRight(side) ? list.width : list.height) {
    for (const SkewObject& object : list.objects) {
      if ((object.flags & selection) != selection) continue;
      const int ends =
          IsLeftOrRight(side) ? object.top + object.bottom : object.left + object.right;
      m_points.push_back({ends / 2, Edge(object, side)});
    }
  }

  // Bins as wide as a line strays, over a stretch of a few words, when it is one step out.
  int BinSizeFor(int step) const {
    constexpr int kStretch = 500;
    const double drift = std::abs(std::tan(TenthsToRadians(step))) * std::min(kStretch, m_length);
    return std::max(1, static_cast<int>(drift));
  }

  // Enough for any angle.
  int BinCount(int binSize) const {
    constexpr int kSpareBins = 10;
    return (m_depth + 2 * m_length) / binSize + kSpareBins;
  }

  // Calls `visit(bin, point)` for each point that falls into one of the bins.
  template <typename Bin, typename Visit>
  void Project(int angle, int binSize, std::vector<Bin>& bins, Visit visit) const {
    bins.assign(BinCount(binSize), Bin{});
    const int tangent = SkewTanTable(angle);
    for (const EdgePoint& point : m_points) {
      const int index = (point.across + m_length + point.along * tangent / kTanScale) / binSize;
      if (index >= 0 && index < std::ssize(bins)) visit(bins[index], point);
    }
  }

 private:
  int m_length;  // of the page, along the lines
  int m_depth;
  std::vector<EdgePoint> m_points;
};

int ScanAngles(const Projection& projection, const AngleWindow& window) {
  const int binSize = projection.BinSizeFor(window.step);
  const int end = std::min(window.end, kMaxAngle + 1);
  std::vector<std::uint32_t> counts;
  std::uint32_t bestScore = 0;
  int best = 0;
  for (int angle = std::max(window.start, -kMaxAngle); angle < end; angle += window.step) {
    // The sum of the squared counts, kept up as they grow: (n + 1)^2 - n^2 = 2n + 1.
    std::uint32_t score = 0;
    projection.Project(angle, binSize, counts,
                       [&](std::uint32_t& count, const EdgePoint&) { score += 2 * count++ + 1; });
    if (score > bestScore) {
      bestScore = score;
      best = angle;
    }
  }
  return best;
}

// The sums of a least-squares line. Doubles hold them exactly, and their products cannot overflow.
struct LineSums {
  std::int64_t count = 0;
  double x = 0;
  double y = 0;
  double xx = 0;
  double xy = 0;
};

std::vector<LineSums> SumBins(const Projection& projection, int angle) {
  std::vector<LineSums> bins;
  projection.Project(angle, projection.BinSizeFor(kFineStep), bins,
                     [](LineSums& sums, const EdgePoint& point) {
                       ++sums.count;
                       sums.x += point.along;
                       sums.y += point.across;
                       sums.xx += point.along * point.along;
                       sums.xy += point.along * point.across;
                     });
  return bins;
}

LineFit FitLines(const std::vector<LineSums>& bins, int minCount) {
  LineFit fit;
  double weightedDegrees = 0;
  double objects = 0;
  for (const LineSums& sums : bins) {
    const auto count = static_cast<double>(sums.count);
    const double spread = count * sums.xx - sums.x * sums.x;
    if (sums.count <= minCount || spread == 0) continue;
    const double slope = (sums.x * sums.y - count * sums.xy) / spread;
    weightedDegrees += std::atan(slope) * 180 / kCoarsePi * count;
    objects += count;
    fit.score += sums.count * sums.count;
  }
  if (objects > 0) fit.angle = static_cast<int>(10 * weightedDegrees / objects);
  return fit;
}

std::int64_t EdgeScore(const SkewObjectList& list, Side side, int angle) {
  constexpr int kBinSize = 3;
  std::vector<std::int64_t> counts;
  Projection(list, side, kSkewObjectCharacter)
      .Project(angle, kBinSize, counts, [](std::int64_t& count, const EdgePoint&) { ++count; });
  std::int64_t score = 0;
  for (const std::int64_t count : counts) score += count > list.skewBinMinCount ? count * count : 0;
  return score;
}

int EdgeRatio(const SkewObjectList& list, Side primarySide, int angle) {
  constexpr int kOnlySecondary = 1;
  constexpr int kOnlyPrimary = 1999;
  return Guarded([&] {
    const std::int64_t primary = EdgeScore(list, primarySide, angle);
    const std::int64_t secondary = EdgeScore(list, Opposite(primarySide), angle);
    if (primary == 0) return secondary == 0 ? 0 : kOnlySecondary;
    if (secondary == 0) return kOnlyPrimary;
    return static_cast<int>((primary - secondary) * 100 / std::max(primary, secondary) + 100);
  });
}

}  // namespace

int ScanRowAngles(const SkewObjectList& list, const AngleWindow& window, int selection) {
  return ScanAngles(Projection(list, Side::kBottom, selection), window);
}

int ScanColumnAngles(const SkewObjectList& list, const AngleWindow& window, int selection) {
  return ScanAngles(Projection(list, Side::kLeft, selection), window);
}

LineFit FitRowAngle(const SkewObjectList& list, int angle, int selection) {
  const std::vector<LineSums> bins = SumBins(Projection(list, Side::kBottom, selection), angle);
  const LineFit fit = FitLines(bins, list.skewBinMinCount);
  // Short lines, as in a narrow column, are better than none.
  return fit.score > 0 ? fit : FitLines(bins, std::max(2, list.skewBinMinCount * 2 / 3));
}

LineFit FitColumnAngle(const SkewObjectList& list, int angle, int selection) {
  return FitLines(SumBins(Projection(list, Side::kLeft, selection), angle), list.skewBinMinCount);
}

int RowEdgeRatio(const SkewObjectList& list, int angle) {
  return EdgeRatio(list, Side::kBottom, angle);
}

int ColumnEdgeRatio(const SkewObjectList& list, int angle) {
  return EdgeRatio(list, Side::kLeft, angle);
}

}  // namespace Ostrem
