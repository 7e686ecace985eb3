// Projecting one edge of every object along a trial angle into bins, to see how well they line up.
//
// Rows go by the objects' bottoms and columns by their left edges. Angles are in tenths of a
// degree and are clamped to 45 degrees. A page turned clockwise has its columns at a positive
// angle of projection and its rows at a negative one. All but the ratios may throw std::bad_alloc.
#pragma once

#include <cstdint>

#include <tavip/kit/cleanup/skew/skew_objects.h>

namespace Ostrem {

// A selection is this, or the bits of SkewObject::flags that an object must have.
inline constexpr int kAllSkewObjects = 0;

// The smallest step of a search. A fit uses bins as wide as a search with this step does.
inline constexpr int kFineStep = 4;

// The angles start, start + step ... before `end`.
struct AngleWindow {
  int start;
  int end;
  int step;
};

// The first angle at which the bins are most peaked; 0 when nothing is selected.
int ScanRowAngles(const SkewObjectList& list, const AngleWindow& window, int selection);
int ScanColumnAngles(const SkewObjectList& list, const AngleWindow& window, int selection);

struct LineFit {
  std::int64_t score = 0;  // the sum of the squared object counts of all lines; 0: none found
  int angle = 0;
};

// The mean angle of straight lines through the well-filled bins at `angle`.
LineFit FitRowAngle(const SkewObjectList& list, int angle, int selection);
LineFit FitColumnAngle(const SkewObjectList& list, int angle, int selection);

// Above 100 when the bottoms (left edges) of characters line up better than their tops (right
// edges), as in upright text, and below when worse. 0 when neither do; -1 when memory runs out.
int RowEdgeRatio(const SkewObjectList& list, int angle);
int ColumnEdgeRatio(const SkewObjectList& list, int angle);

}  // namespace Ostrem
