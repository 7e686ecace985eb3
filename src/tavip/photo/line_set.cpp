/*
 * Turns pairs of end points into segments with a length, orientation, angle and intercept, and
 * gathers them in sets that have a mean line. Matching compares a segment's angle and intercept
 * with that mean, which Add works out anew. Intersections use the span between a set's outermost
 * end points instead of the mean.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include <tavip/photo/line_set.h>

namespace TavIpLib::Photo {
namespace {

using std::numbers::pi;

constexpr double kInterceptTolerance = 20;
constexpr double kAngleTolerance = 0.004363323129985824;  // A quarter of a degree.

// The first end point that no other `precedes` along the set's orientation.
template <typename Order>
RealPoint OutermostPoint(const LineSet& set, Order precedes) {
  if (set.segments.empty()) return {};
  const auto along = set.horizontal ? &RealPoint::x : &RealPoint::y;
  RealPoint best{set.segments[0].x1, set.segments[0].y1};
  for (const LineSegment& segment : set.segments) {
    for (const RealPoint end : {RealPoint{segment.x1, segment.y1}, {segment.x2, segment.y2}}) {
      // The strict comparison keeps the earlier end point on a tie.
      if (precedes(end.*along, best.*along)) best = end;
    }
  }
  return best;
}

}  // namespace

bool LineSegment::Set(RealPoint p1, RealPoint p2) {
  x1 = p1.x;
  y1 = p1.y;
  x2 = p2.x;
  y2 = p2.y;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  length = std::sqrt(dx * dx + dy * dy);
  horizontal = std::abs(dx) > std::abs(dy);

  // Folds opposite directions together: from (10, 0) to (0, 0) atan2 gives pi, which becomes 0,
  // the angle of the way back.
  angle = std::atan2(dy, dx);
  if (angle > 3 * pi / 4) {
    angle -= pi;
  } else if (angle < -pi / 4) {
    angle += pi;
  }

  // Equal points would divide 0 by 0. Otherwise the divisor is the larger difference, so it is not
  // 0.
  if (p1 == p2) {
    intercept = 0;
  } else {
    intercept = horizontal ? y2 - x2 * dy / dx : x2 - y2 * dx / dy;
  }
  return horizontal;
}

double TotalLength(std::span<const LineSegment> segments) {
  double total = 0;
  for (const LineSegment& segment : segments) total += segment.length;
  return total;
}

void LineSet::Add(const LineSegment& segment) {
  scale = 1.0;
  segments.Push(segment);
  if (segments.size() == 1) {
    horizontal = segment.horizontal;
    intercept = segment.intercept;
    angle = segment.angle;
    return;
  }

  // Intercepts 10 and 16 with lengths 100 and 50 give (1000 + 800) / 150 = 12. A total length of 0
  // cannot be divided by and gives 0.
  double interceptSum = 0;
  double angleSum = 0;
  for (const LineSegment& member : segments) {
    interceptSum += member.intercept * member.length;
    angleSum += member.angle * member.length;
  }
  const double total = TotalLength(segments);
  intercept = total == 0 ? 0 : interceptSum / total;
  angle = total == 0 ? 0 : angleSum / total;
}

bool LineSet::Matches(const LineSegment& segment) const {
  return segment.horizontal == horizontal &&
         std::abs(intercept - segment.intercept) < kInterceptTolerance * scale &&
         std::abs(angle - segment.angle) < kAngleTolerance;
}

double LineSet::Distance(const LineSegment& segment) const {
  return Matches(segment) ? std::abs(intercept - segment.intercept) : -1.0;
}

RealPoint LineSet::MinPoint() const {
  return OutermostPoint(*this, std::less());
}

RealPoint LineSet::MaxPoint() const {
  return OutermostPoint(*this, std::greater());
}

RealPoint IntersectLineSets(const LineSet& a, const LineSet& b) {
  const LineSegment p = a.Span();
  const LineSegment q = b.Span();
  const RealPoint alongP{p.x2 - p.x1, p.y2 - p.y1};
  const RealPoint alongQ{q.x2 - q.x1, q.y2 - q.y1};
  // The cross product of the directions, also 0 when a set is empty. For y = 5 and x = 3, each
  // spanning 0 to 10, it is 100, the moments are -50 and 30, and the result is (3, 5).
  const double determinant = alongP.x * alongQ.y - alongP.y * alongQ.x;
  if (determinant == 0) return {};

  const double momentP = p.x1 * alongP.y - p.y1 * alongP.x;
  const double momentQ = q.x1 * alongQ.y - q.y1 * alongQ.x;
  return {(alongP.x * momentQ - alongQ.x * momentP) / determinant,
          (alongP.y * momentQ - alongQ.y * momentP) / determinant};
}

}  // namespace TavIpLib::Photo
