// The lines that a pass finds. They always run along x: the vertical pass sees the page turned a
// quarter turn anticlockwise, and its lines keep those coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include <tavip/kit/core/rect.h>

namespace Ostrem {

// The rows top..bottom that a line takes up in one column.
struct tag_LINESLICE {
  std::int16_t top = 0;
  std::int16_t bottom = 0;
  std::int16_t column = 0;
  bool measured = false;  // false when it was filled in across a gap or a stroke

  constexpr int Height() const { return bottom - top + 1; }
};

constexpr tag_LINESLICE MakeSlice(int top, int bottom, int column, bool measured) {
  return {ToCoordinate(top), ToCoordinate(bottom), ToCoordinate(column), measured};
}

// Where a stroke that crosses a line meets it: the columns first..last of the row next to the line.
struct tag_STROKEEND {
  std::int16_t first = 0;
  std::int16_t last = 0;
  std::int16_t row = 0;

  constexpr int Width() const { return last - first + 1; }
};

// The slices on one side of a line's reference slice, beginning with that one.
struct LineArm {
  std::vector<tag_LINESLICE> slices;
  std::int16_t lastColumn = -1;  // of the last slice in the list
  std::int16_t lastMidRow = -1;
};

// The detector for straight lines works on runs, and leaves the reference, the arms, the measured
// count and the angle empty.
struct tag_LINEINFO {
  bool vertical = false;
  std::int16_t thickness = 0;
  std::int16_t seedFirst = 0;  // the longest run of the object that led to the line
  std::int16_t seedLast = 0;
  std::int16_t seedRow = 0;
  tag_LINESLICE reference;
  tag_LINESLICE start;  // the bands at the left and right ends
  tag_LINESLICE end;
  tag_RECT box;
  LineArm leftward;
  LineArm rightward;
  std::int16_t measuredCount = 0;
  std::vector<tag_STROKEEND> endsAbove;
  std::vector<tag_STROKEEND> endsBelow;
  // The lines of the other list on which this one ends, once a form has been rebuilt.
  const tag_LINEINFO* startLink = nullptr;
  const tag_LINEINFO* endLink = nullptr;
  std::int16_t angle = 0;  // in whole degrees, without a sign

  int Length() const { return end.column - start.column; }
};

struct tag_LINELIST {
  std::vector<tag_LINEINFO> lines;
  std::uint32_t thicknessSum = 0;
};

}  // namespace Ostrem
