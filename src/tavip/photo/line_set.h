// Straight segments with their direction, and groups of them that lie on one line.
#pragma once

#include <span>

#include <tavip/photo/raw_array.h>

namespace TavIpLib::Photo {

struct RealPoint {
  double x = 0;
  double y = 0;

  bool operator==(const RealPoint&) const = default;
};

struct LineSegment {
  LineSegment() = default;
  LineSegment(RealPoint p1, RealPoint p2) { Set(p1, p2); }

  // Sets the end points and all that follows from them; returns `horizontal`.
  bool Set(RealPoint p1, RealPoint p2);

  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double length = 0;
  bool horizontal = true;  // Nearer to the x axis than to the y axis.
  double intercept = 0;    // The line's y at x = 0 if horizontal, else its x at y = 0.
  double angle = 0;        // Radians from the x axis toward the y axis, -pi/4 to 3pi/4.
};

inline double Length(const LineSegment& segment) {
  return segment.length;
}

double TotalLength(std::span<const LineSegment> segments);

// Nearly collinear segments and their mean line, in which each counts by its length.
struct LineSet {
  void Add(const LineSegment& segment);

  // Same orientation, less than 20 * scale pixels and a quarter of a degree away.
  bool Matches(const LineSegment& segment) const;
  // How far the intercepts are apart, or -1 when the segment does not match.
  double Distance(const LineSegment& segment) const;

  // The outermost end points along the set's orientation; (0, 0) for an empty set.
  RealPoint MinPoint() const;
  RealPoint MaxPoint() const;
  LineSegment Span() const { return {MinPoint(), MaxPoint()}; }

  RawArray<LineSegment> segments;
  double scale = 1.0;      // Add puts it back to 1.
  bool horizontal = true;  // That of the first segment.
  double intercept = 0;
  double angle = 0;
};

// Where the lines through the two spans cross; (0, 0) when they are parallel.
RealPoint IntersectLineSets(const LineSet& a, const LineSet& b);

}  // namespace TavIpLib::Photo
