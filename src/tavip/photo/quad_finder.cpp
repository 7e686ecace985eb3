// Lines that are parallel on the sheet fan out in a photo: their angle changes steadily across the
// picture. Fitting that change for the lines of each orientation gives the slant at all four sides
// of the frame, even where no line was seen.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <tavip/photo/quad_finder.h>

namespace TavIpLib::Photo {
namespace {

constexpr double kRightAngle = std::numbers::pi / 2;
constexpr double kMaxSlant = 0.6108652381980153;  // 35 degrees.
// With a larger side of 1000, minLength is 1000 * 0.02 * 0.7 = 14 pixels, and a span has to exceed
// 4 * 14 = 56.
constexpr double kMinLengthPerSide = 0.02;
constexpr double kMinLengthFactor = 0.7;
constexpr double kMinSpanInLengths = 4;
constexpr double kOutlierDeviations = 2;
constexpr int kMinSpreadDivisor = 3;

RealPoint ToReal(RawPoint point) {
  return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

// Each segment joins the nearest set that it matches, or starts a new one. Add moves the set's
// mean, so the grouping can depend on the order of the segments.
std::vector<LineSet> GroupIntoLines(std::span<const RawSegment> segments) {
  std::vector<LineSet> sets;
  for (const RawSegment& raw : segments) {
    const LineSegment segment(ToReal(raw.a), ToReal(raw.b));
    // Points into `sets`, which grows only while this is null, so no reallocation leaves it
    // dangling.
    LineSet* nearest = nullptr;
    for (LineSet& set : sets) {
      if (!set.Matches(segment)) continue;
      if (!nearest || set.Distance(segment) < nearest->Distance(segment)) nearest = &set;
    }
    (nearest ? *nearest : sets.emplace_back()).Add(segment);
  }
  return sets;
}

std::vector<LineSegment> LongSpans(std::span<const LineSet> sets, bool horizontal,
                                   double minLength) {
  const double axis = horizontal ? 0 : kRightAngle;
  std::vector<LineSegment> spans;
  for (const LineSet& set : sets) {
    if (set.horizontal != horizontal || TotalLength(set.segments) < minLength) continue;
    const LineSegment span = set.Span();
    // The slant limit is below 45 degrees, so a span that passes has the orientation of its set,
    // and its intercept lies on the same axis as the others.
    if (span.length > kMinSpanInLengths * minLength && std::abs(span.angle - axis) <= kMaxSlant) {
      spans.push_back(span);
    }
  }
  return spans;
}

std::vector<double> Collect(std::span<const LineSegment> spans, double LineSegment::*member) {
  std::vector<double> values;
  for (const LineSegment& span : spans) values.push_back(span.*member);
  return values;
}

// Wraps a line as a set of one segment, the form that IntersectLineSets takes. The length of
// `direction` does not affect where lines cross.
LineSet LineThrough(RealPoint start, RealPoint direction) {
  LineSet line;
  line.Add({start, {start.x + direction.x, start.y + direction.y}});
  return line;
}

}  // namespace

bool QuadFromSegments(const RawImage& image, std::span<const RawSegment> segments,
                      RawArray<RawPoint>& corners) {
  const std::vector<LineSet> sets = GroupIntoLines(segments);
  const double minLength = image.LargerSide() * kMinLengthPerSide * kMinLengthFactor;
  const BorderLine across = FitBorderFamily(image, sets, true, minLength, image.Height());
  const BorderLine down = FitBorderFamily(image, sets, false, minLength, image.Width());
  if (!across.valid || !down.valid) return false;

  for (const double y : {0, image.Height()}) {
    const LineSet topOrBottom = LineThrough({0, y}, {1, -std::tan(across.At(y))});
    for (const double x : {0, image.Width()}) {
      // The added right angle mirrors the slant: lines at pi/2 + 0.1 move x by about -0.1 per
      // pixel down, this side by +0.1. The minus sign above does the same for top and bottom.
      const LineSet side = LineThrough({x, 0}, {std::tan(down.At(x) + kRightAngle), 1});
      const RealPoint corner = IntersectLineSets(topOrBottom, side);
      corners.Push({Truncate(corner.x), Truncate(corner.y)});
    }
  }
  return true;
}

BorderLine FitBorderFamily(const RawImage& /*image*/, std::span<const LineSet> lineSets,
                           bool horizontal, double minLength, int extent) {
  std::vector<LineSegment> spans = LongSpans(lineSets, horizontal, minLength);
  const Statistics all = MeanAndDeviation(Collect(spans, &LineSegment::intercept));
  // Mean and deviation come from all spans and are not updated as outliers go. Equal intercepts,
  // with a deviation of 0, all stay.
  std::erase_if(spans, [&](const LineSegment& span) {
    return std::abs(span.intercept - all.mean) > kOutlierDeviations * all.deviation;
  });
  // This also keeps an empty list from minmax, which needs at least one value.
  if (spans.size() < 2) return {};

  // Collected again after the erasure, so that each intercept pairs with the angle of the same
  // span in the fit.
  const std::vector<double> intercepts = Collect(spans, &LineSegment::intercept);
  const auto [lowest, highest] = std::ranges::minmax(intercepts);
  const int minSpread = extent / kMinSpreadDivisor;
  if (highest - lowest < minSpread) return {};
  return FitLeastSquares(Collect(spans, &LineSegment::angle), intercepts);
}

}  // namespace TavIpLib::Photo
