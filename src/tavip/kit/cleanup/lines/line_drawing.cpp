/*
 * Segments are walked point by point, and each point yields a small rectangle that is either
 * painted within a limit or collected in a list. Both uses share one walk, so they agree on every
 * point. Straight bands are built on top of this, levelled when nearly flat and reinforced when
 * slanting.
 */
#include <algorithm>
#include <cstdlib>

#include <tavip/kit/cleanup/lines/line_drawing.h>
#include <tavip/kit/core/raster.h>

namespace Ostrem {
namespace {

constexpr int kDefaultSlopeLimit = 15;

// One coordinate of Bresenham's walk: it covers `distance` in `steps` steps.
class Stepper {
 public:
  Stepper(int from, int to, int steps)
      : m_value(from),
        m_direction(to < from ? -1 : 1),
        m_distance(std::abs(to - from)),
        m_steps(steps),
        m_error(steps / 2) {}

  int Value() const { return m_value; }

  // Needs a distance no greater than the steps, since it moves by one at most. Starting at half
  // centres the moves: a distance of 2 in 5 steps moves at the second and fourth, and the last
  // step lands exactly on the end.
  void Step() {
    m_error += m_distance;
    if (m_error < m_steps) return;
    m_error -= m_steps;
    m_value += m_direction;
  }

 private:
  int m_value;
  int m_direction;
  int m_distance;
  int m_steps;
  int m_error;
};

// Calls `dab` with the rectangle of `width` pixels at each point from `start` to `end`.
template <typename Dab>
void ForEachDab(SegmentPoint start, SegmentPoint end, Thicken direction, int width, Dab dab) {
  if (start == end) return;
  // The longer axis sets the count, so it advances at every step and the walk has no gaps.
  const int steps = std::max(std::abs(end.x - start.x), std::abs(end.y - start.y));
  const int right = direction == Thicken::kAlongX ? width - 1 : 0;
  const int down = direction == Thicken::kAlongY ? width - 1 : 0;
  Stepper x(start.x, end.x, steps);
  Stepper y(start.y, end.y, steps);
  for (int i = 0; i <= steps; ++i, x.Step(), y.Step()) {
    dab(MakeRect(x.Value(), y.Value(), x.Value() + right, y.Value() + down));
  }
}

}  // namespace

void DrawThickSegment(tag_IMAGEREC& page, SegmentPoint start, SegmentPoint end,
                      const tag_RECT& limit, Thicken direction, int width) {
  ForEachDab(start, end, direction, width,
             [&](const tag_RECT& dab) { ModifyRect(page, Intersection(dab, limit), kOpBlacken); });
}

std::vector<tag_RECT> ThickSegmentDabs(SegmentPoint start, SegmentPoint end, Thicken direction,
                                       int width) {
  std::vector<tag_RECT> dabs;
  ForEachDab(start, end, direction, width, [&](const tag_RECT& dab) { dabs.push_back(dab); });
  return dabs;
}

void DrawStraightLine(tag_IMAGEREC& page, int x0, int y0, int x1, int y1, int thickness,
                      const tag_LINEPARAMS* params) {
  if (x0 >= x1) return;
  const int slopeLimit = params ? params->slopeLimit : kDefaultSlopeLimit;
  // The limit is a percentage: at 15, over 200 columns, a rise of 29 is levelled to the middle row
  // and one of 30 stays slanted.
  if (std::abs(y1 - y0) * 100 < (x1 - x0) * slopeLimit) y0 = y1 = (y0 + y1) / 2;
  const tag_RECT limit = WholePage(page);
  DrawThickSegment(page, {x0, y0}, {x1, y1}, limit, Thicken::kAlongY, thickness);
  if (y0 == y1) return;

  // Shifted copies of its outer edge keep a slanting band closed.
  const int down = y0 < y1 ? 0 : thickness - 1;
  // A band that descends to the right repeats its top edge, a rising one its bottom edge. Each
  // copy lies one column further right, so a slanting band reaches `thickness` columns beyond x1,
  // unless the page ends first.
  for (int shift = 1; shift <= thickness; ++shift) {
    DrawThickSegment(page, {x0 + shift, y0 + down}, {x1 + shift, y1 + down}, limit,
                     Thicken::kAlongY, 1);
  }
}

}  // namespace Ostrem
