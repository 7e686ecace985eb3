// Drawing black segments on a prepared record. What falls outside the page is left out.
#pragma once

#include <vector>

#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/rect.h>

namespace Ostrem {

struct SegmentPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const SegmentPoint&, const SegmentPoint&) = default;
};

// Which way a segment's width goes from each of its points: to the right, or down.
enum class Thicken { kAlongX, kAlongY };

// Paints `width` pixels at each point from `start` to `end`, as far as they lie within `limit`.
// Draws nothing when the two coincide.
void DrawThickSegment(tag_IMAGEREC& page, SegmentPoint start, SegmentPoint end,
                      const tag_RECT& limit, Thicken direction, int width);

// What DrawThickSegment paints, before it is clipped: a rectangle for each point, in order.
std::vector<tag_RECT> ThickSegmentDabs(SegmentPoint start, SegmentPoint end, Thicken direction,
                                       int width);

// A band whose top edge goes from (x0, y0) to (x1, y1), drawn level unless it is as steep as the
// slope limit of `params`, which may be null. Draws nothing unless x0 < x1.
void DrawStraightLine(tag_IMAGEREC& page, int x0, int y0, int x1, int y1, int thickness,
                      const tag_LINEPARAMS* params);

// Where a band of this thickness starts when it is centred on first..last.
constexpr int CentredStart(int first, int last, int thickness) {
  return (first + last - thickness + 1) / 2;
}

}  // namespace Ostrem
