// A straight line is fitted by least squares to the centres of about fifty slices, and all measured
// slices are then held against it. Rows are in fixed point, counted from the top of the line's box.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include <tavip/kit/cleanup/lines/line_fit.h>

namespace Ostrem {
namespace {

constexpr std::int64_t kPixel = 10000;
constexpr std::int64_t kHalfPixel = kPixel / 2;
constexpr std::int64_t kCurvatureUnit = kPixel / 10;
constexpr std::int64_t kLargeDeviation = 2 * kPixel;  // beyond this, deviations count squared
constexpr double kPi = 3.14;

constexpr int kSamples = 50;
constexpr int kFewestSamplesToFit = 6;
constexpr int kSeedTooThickBy = 3;
constexpr int kVeryShortLine = 50;
constexpr int kShortLine = 100;

// Percentages of measured slices among all, and of damage among the measured.
constexpr int kLeastMeasured = 30;
constexpr int kLeastMeasuredIfDoubtful = 75;
constexpr int kMostDamage = 5;

// Visits the measured ones among every `step`th slice. Both arms begin with the reference slice.
template <typename Visit>
void ForMeasuredSlices(const tag_LINEINFO& line, int step, Visit visit) {
  const auto walk = [&](const LineArm& arm, std::size_t first) {
    for (std::size_t i = first; i < arm.slices.size(); i += step) {
      if (arm.slices[i].measured) visit(arm.slices[i]);
    }
  };
  walk(line.leftward, 0);
  walk(line.rightward, 1);
}

// In half pixels.
std::int64_t CentreOf(const tag_LINESLICE& slice, const tag_RECT& box) {
  return slice.top + slice.bottom + 1 - 2 * box.top;
}

// Over the samples: d is the distance along the line, and c the centre.
struct SampleSums {
  std::int64_t n = 0;
  std::int64_t d = 0;
  std::int64_t dd = 0;
  std::int64_t c = 0;
  std::int64_t cd = 0;
  std::int64_t thickness = 0;
};

SampleSums SumSamples(const tag_LINEINFO& line) {
  SampleSums sums;
  const int step = std::max((line.Length() + kSamples - 1) / kSamples, 1);
  ForMeasuredSlices(line, step, [&](const tag_LINESLICE& slice) {
    const std::int64_t d = slice.column - line.box.left;
    const std::int64_t c = CentreOf(slice, line.box);
    sums = {sums.n + 1, sums.d + d,      sums.dd + d * d,
            sums.c + c, sums.cd + c * d, sums.thickness + slice.Height()};
  });
  return sums;
}

struct StraightFit {
  std::int64_t slope = 0;
  std::int64_t offset = 0;

  std::int64_t CentreAt(int column, const tag_RECT& box) const {
    return (column - box.left) * slope + offset;
  }
};

std::optional<StraightFit> FitSamples(const SampleSums& sums) {
  const std::int64_t determinant = sums.n * sums.dd - sums.d * sums.d;
  if (sums.n < kFewestSamplesToFit || determinant == 0) return std::nullopt;
  // Scaled in two parts, because the whole product would overflow for the longest lines.
  const auto solve = [determinant](std::int64_t halves) {
    return halves / determinant * kHalfPixel + halves % determinant * kHalfPixel / determinant;
  };
  return StraightFit{solve(sums.n * sums.cd - sums.c * sums.d),
                     solve(sums.c * sums.dd - sums.cd * sums.d)};
}

bool RisesTooMuch(const tag_LINEINFO& line, const tag_LINEPARAMS& params) {
  const int columns = line.Length() + 1;
  const int rise = std::max(line.box.Height() - line.thickness, 1);
  const int seedRun = line.seedLast - line.seedFirst + 1;
  return seedRun * 10 < params.runShare * columns && params.riseShare * columns < rise * 100;
}

bool IsWholeEnough(const tag_LINEINFO& line, const TraceCounters& counters) {
  const int measured = line.measuredCount;
  const bool doubtful = line.seedLast - line.seedFirst < kShortSeed && line.Length() < kShortLine;
  const int least = doubtful ? kLeastMeasuredIfDoubtful : kLeastMeasured;
  if (measured * 100 < (line.Length() + 1) * least) return false;
  const int damage = std::max(counters.interruptions, counters.brokenSlices);
  return measured >= kShortLine || damage * 100 <= kMostDamage * measured;
}

bool IsStraightEnough(const tag_LINEINFO& line, const StraightFit& fit, int curvature) {
  std::int64_t sum = 0;
  ForMeasuredSlices(line, 1, [&](const tag_LINESLICE& slice) {
    const std::int64_t deviation =
        std::abs(CentreOf(slice, line.box) * kHalfPixel - fit.CentreAt(slice.column, line.box));
    sum += deviation > kLargeDeviation ? deviation * deviation / kPixel : deviation;
  });
  const std::int64_t mean = sum / line.measuredCount;
  if (line.Length() < kVeryShortLine) return mean <= kHalfPixel;
  if (line.Length() < kShortLine && mean > kPixel) return false;
  return curvature < 0 || mean <= curvature * kCurvatureUnit;
}

void FitEndBands(tag_LINEINFO& line, const StraightFit& fit, int thickness) {
  for (tag_LINESLICE* band : {&line.start, &line.end}) {
    const std::int64_t centre = fit.CentreAt(band->column, line.box) + kPixel * line.box.top;
    band->top = ToCoordinate((centre - kHalfPixel * (thickness - 1)) / kPixel);
    band->bottom = ToCoordinate(band->top + thickness - 1);
  }
}

void NoteLastSlice(LineArm& arm) {
  if (arm.slices.empty()) return;
  const tag_LINESLICE& last = arm.slices.back();
  arm.lastColumn = last.column;
  arm.lastMidRow = ToCoordinate((last.top + last.bottom) / 2);
}

}  // namespace

bool AcceptLine(tag_LINEINFO& line, const TraceCounters& counters, const tag_LINEPARAMS& params) {
  if (RisesTooMuch(line, params) || line.Length() < params.MinLength) return false;
  const SampleSums sums = SumSamples(line);
  if (sums.n == 0 || line.measuredCount == 0) return false;
  NoteLastSlice(line.leftward);
  NoteLastSlice(line.rightward);

  const int thickness = static_cast<int>((sums.thickness + sums.n / 2) / sums.n);
  if (line.thickness - thickness >= kSeedTooThickBy || !IsWholeEnough(line, counters)) return false;

  // With too few samples for a fit, the line counts as level and keeps its traced ends.
  const std::optional<StraightFit> fit = FitSamples(sums);
  const std::int64_t slope = fit ? std::abs(fit->slope) : 0;
  if (slope * 100 > params.slopeLimit * kPixel) return false;
  line.angle = static_cast<std::int16_t>(std::atan2(slope, kPixel) * 180 / kPi);
  if (params.MaxAngle >= 0 && line.angle > params.MaxAngle) return false;
  if (fit) {
    if (!IsStraightEnough(line, *fit, params.Curvature)) return false;
    FitEndBands(line, *fit, thickness);
  }
  line.thickness = ToCoordinate(thickness);
  return true;
}

}  // namespace Ostrem
