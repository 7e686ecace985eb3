// A corner is closed by moving a line's end to the far edge of the line that it meets: a left end
// to that line's left edge, and so on. So an end is named by a side, and one rule serves all four.
#include <algorithm>
#include <cstdlib>

#include <tavip/kit/cleanup/lines/form_grid.h>
#include <tavip/kit/cleanup/lines/line_drawing.h>
#include <tavip/kit/core/raster.h>

namespace Ostrem {
namespace {

constexpr int kLongLine = 200;
constexpr int kFairLine = 50;

// The sides of a line's box that are its ends, and those that are its flanks.
struct LineSides {
  Side start;
  Side end;
  Side nearFlank;
  Side farFlank;
};

constexpr LineSides kAcross{Side::kLeft, Side::kRight, Side::kTop, Side::kBottom};
constexpr LineSides kUpright{Side::kTop, Side::kBottom, Side::kLeft, Side::kRight};

int LengthOf(const tag_LINEINFO& line, const LineSides& sides) {
  return Edge(line.box, sides.end) - Edge(line.box, sides.start);
}

void SetFlanks(tag_LINEINFO& line, const LineSides& sides, int breadth) {
  std::int16_t& near = Edge(line.box, sides.nearFlank);
  std::int16_t& far = Edge(line.box, sides.farFlank);
  near = ToCoordinate(CentredStart(near, far, breadth));
  far = ToCoordinate(near + breadth - 1);
}

// The quarter turn took page column x to row width - 1 - x, so a band that starts at row b of the
// turned page ends at page column width - 1 - b.
void TurnBack(tag_LINEINFO& line, int pageWidth) {
  const int right = pageWidth - 1 - CentredStart(line.box.top, line.box.bottom, line.thickness);
  line.box = MakeRect(right - line.thickness + 1, line.start.column, right, line.end.column);
}

// Long lines drift further from true on a skewed page.
int ToleranceFor(int length, int otherLength, int tolerance) {
  const bool large =
      std::max(length, otherLength) > kLongLine && std::min(length, otherLength) > kFairLine;
  return large ? 2 * tolerance : tolerance;
}

const tag_LINEINFO* NearestCrossing(const tag_LINEINFO& line, const LineSides& sides, Side end,
                                    const tag_LINELIST& others, int tolerance) {
  const tag_LINEINFO* nearest = nullptr;
  int nearestDistance = 0;
  for (const tag_LINEINFO& other : others.lines) {
    const int otherStart = Edge(other.box, sides.nearFlank);
    const int otherEnd = Edge(other.box, sides.farFlank);
    const int slack = ToleranceFor(LengthOf(line, sides), otherEnd - otherStart, tolerance);
    const bool reaches = otherStart - slack <= Edge(line.box, sides.farFlank) &&
                         otherEnd + slack >= Edge(line.box, sides.nearFlank);
    const int distance = std::abs(Edge(other.box, end) - Edge(line.box, end));
    if (reaches && distance <= slack && (!nearest || distance < nearestDistance)) {
      nearest = &other;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void SnapEnds(tag_LINEINFO& line, const LineSides& sides) {
  if (line.startLink) Edge(line.box, sides.start) = Edge(line.startLink->box, sides.start);
  if (line.endLink) Edge(line.box, sides.end) = Edge(line.endLink->box, sides.end);
}

void LinkEnds(tag_LINELIST& list, const LineSides& sides, const tag_LINELIST& others,
              int tolerance) {
  for (tag_LINEINFO& line : list.lines) {
    line.startLink = NearestCrossing(line, sides, sides.start, others, tolerance);
    line.endLink = NearestCrossing(line, sides, sides.end, others, tolerance);
    SnapEnds(line, sides);
  }
}

void RecentreShortLines(tag_LINELIST& list, const LineSides& sides, int thickness) {
  for (tag_LINEINFO& line : list.lines) {
    if (LengthOf(line, sides) > kLongLine) continue;
    const int breadth = Edge(line.box, sides.farFlank) - Edge(line.box, sides.nearFlank) + 1;
    SetFlanks(line, sides, breadth + thickness - line.thickness);
    line.thickness = ToCoordinate(thickness);
  }
}

}  // namespace

void ReconstructForm(tag_IMAGEREC& page, tag_LINELIST& horizontal, tag_LINELIST& vertical,
                     int tolerance) {
  for (tag_LINEINFO& line : horizontal.lines) SetFlanks(line, kAcross, line.thickness);
  for (tag_LINEINFO& line : vertical.lines) TurnBack(line, page.width);
  LinkEnds(horizontal, kAcross, vertical, tolerance);
  LinkEnds(vertical, kUpright, horizontal, tolerance);
  NormaliseFormLines(horizontal, vertical);
  for (const tag_LINELIST* list : {&horizontal, &vertical}) {
    for (const tag_LINEINFO& line : list->lines) ModifyRect(page, line.box, kOpBlacken);
  }
}

void NormaliseFormLines(tag_LINELIST& horizontal, tag_LINELIST& vertical) {
  const std::size_t count = horizontal.lines.size() + vertical.lines.size();
  if (count == 0) return;
  const int mean = static_cast<int>((horizontal.thicknessSum + vertical.thicknessSum) / count);
  RecentreShortLines(horizontal, kAcross, mean);
  RecentreShortLines(vertical, kUpright, mean);
  for (tag_LINEINFO& line : horizontal.lines) SnapEnds(line, kAcross);
  for (tag_LINEINFO& line : vertical.lines) SnapEnds(line, kUpright);
}

}  // namespace Ostrem
