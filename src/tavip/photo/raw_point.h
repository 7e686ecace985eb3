// Points, segments and boxes in whole pixels; x grows to the right and y downward.
#pragma once

#include <cstddef>
#include <cstdint>

#include <tavip/photo/numeric.h>

namespace TavIpLib::Photo {

inline constexpr std::size_t kQuadCorners = 4;

struct RawPoint {
  int x = 0;
  int y = 0;

  bool operator==(const RawPoint&) const = default;
};

// Halves are rounded toward zero.
constexpr RawPoint Midpoint(RawPoint a, RawPoint b) {
  return {static_cast<int>((std::int64_t{a.x} + b.x) / 2),
          static_cast<int>((std::int64_t{a.y} + b.y) / 2)};
}

struct RawSegment {
  RawPoint a;
  RawPoint b;

  bool operator==(const RawSegment&) const = default;
};

// The distance between the end points, rounded down.
inline int SegmentLength(const RawSegment& segment) {
  const double dx = static_cast<double>(segment.b.x) - segment.a.x;
  const double dy = static_cast<double>(segment.b.y) - segment.a.y;
  return Truncate(std::sqrt(dx * dx + dy * dy));
}

struct Box {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;

  constexpr RawPoint Centre() const { return Midpoint({x1, y1}, {x2, y2}); }
};

}  // namespace TavIpLib::Photo
