// Characters stand on lines. Seen along the right angle their bottoms fall into few bins, so the
// angle with the most peaked bins is close to the skew, and straight lines fitted through each bin
// give the rest. The same is done with left edges for text that runs up or down the page.
#include <tavip/kit/cleanup/skew/auto_invert.h>
#include <tavip/kit/cleanup/skew/projections.h>
#include <tavip/kit/cleanup/skew/skew.h>
#include <tavip/kit/core/invert.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/runtime/scope_exit.h>

namespace Ostrem {
namespace {

// Progress steps.
constexpr int kStepStart = 1;
constexpr int kStepRows = 2;
constexpr int kStepEnd = 10;
constexpr int kStepShear = 14;

constexpr int kCoarseStep = 10;
constexpr int kShearReach = 50;  // how far rows and columns may be out of square
constexpr int kEvenRatio = 100;

ZrmResult CollectInk(tag_IMAGEREC& page, const tag_SKEWMEAS& params, SkewObjectList& list) {
  const ZrmResult result = CollectSkewObjects(page, params, list);
  if (result < 0 || list.objects.empty() || !AutoInvert(page)) return result;
  const Tavrenna::ScopeExit restore([&] { InvertCore(page); });
  return CollectSkewObjects(page, params, list);
}

// Rows or columns, as the search sees them.
struct Direction {
  decltype(&ScanRowAngles) scan;
  decltype(&FitRowAngle) fit;
  int sign;    // turns an angle of projection into a skew, and back
  int pieces;  // the pieces of graphics that lie along this direction
};

constexpr Direction kRows{ScanRowAngles, FitRowAngle, -1, kSkewObjectNotTooTall};
constexpr Direction kColumns{ScanColumnAngles, FitColumnAngle, 1, kSkewObjectNotTooWide};

// The skew of the lines found in the window of projections [start, end).
LineFit FitBest(const SkewObjectList& list, const Direction& direction, int start, int end,
                int selection) {
  const int best = direction.scan(list, {start, end, kFineStep}, selection);
  const LineFit fit = direction.fit(list, best, selection);
  return {fit.score, direction.sign * fit.angle};
}

LineFit Search(const SkewObjectList& list, const Direction& direction, const tag_SKEWMEAS& params) {
  const int selection = params.flags & kSkewGraphics ? direction.pieces : kAllSkewObjects;
  const int best =
      direction.scan(list, {-params.maxAngle, params.maxAngle, kCoarseStep}, selection);
  return FitBest(list, direction, best - kCoarseStep, best + kCoarseStep + 1, selection);
}

// Looks for lines near the skew of the other direction, which stands when there are none.
LineFit Refine(const SkewObjectList& list, const Direction& direction, int skew) {
  const int centre = direction.sign * skew;
  const LineFit fit =
      FitBest(list, direction, centre - kShearReach, centre + kShearReach, direction.pieces);
  return fit.score > 0 ? fit : LineFit{0, skew};
}

int DominanceRatio(std::int64_t rows, std::int64_t columns) {
  const std::int64_t lead = (rows - columns) * 100 / std::max(rows, columns);
  return static_cast<int>(kEvenRatio + lead + (columns < rows ? -1 : 1));
}

// Lets rows and columns, which have the same angle so far, differ.
ZrmResult MeasureShear(const tag_IMAGEREC& page, const SkewObjectList& list, int flags,
                       LineFit& rows, LineFit& columns) {
  if (flags & (kSkewColumns | kSkewBoth) && columns.score < rows.score) {
    columns = Refine(list, kColumns, columns.angle);
  }
  if (Cancelled(page, kProgressSkew, kStepShear)) return kErrCancelled;
  if (flags & (kSkewRows | kSkewBoth) && rows.score < columns.score) {
    rows = Refine(list, kRows, columns.angle);
  }
  if (flags & kSkewColumns) rows.angle = 0;
  if (flags & kSkewRows) columns.angle = 0;
  return kOk;
}

ZrmResult Measure(tag_IMAGEREC& page, const tag_SKEWMEAS& params, tag_SKEW& skew) {
  if (Cancelled(page, kProgressSkew, kStepStart)) return kErrCancelled;
  SkewObjectList list;
  if (const ZrmResult result = CollectInk(page, params, list); result < 0) return result;
  if (list.objects.empty()) return 1;

  constexpr int kEitherWay = kSkewBoth | kSkewRemoveShear;
  LineFit rows;
  LineFit columns;
  if (params.flags & (kSkewRows | kEitherWay)) {
    if (Cancelled(page, kProgressSkew, kStepRows)) return kErrCancelled;
    rows = Search(list, kRows, params);
  }
  if (params.flags & (kSkewColumns | kEitherWay)) columns = Search(list, kColumns, params);
  if (rows.score == 0 && columns.score == 0) return 1;

  const bool rowsWin = columns.score < rows.score;
  rows.angle = columns.angle = rowsWin ? rows.angle : columns.angle;
  skew.dominanceRatio = ToCoordinate(DominanceRatio(rows.score, columns.score));
  if (params.flags & kSkewText && params.flags & kSkewOrientation) {
    skew.orientationRatio = ToCoordinate(rowsWin ? RowEdgeRatio(list, kRows.sign * rows.angle)
                                                 : ColumnEdgeRatio(list, columns.angle));
  }
  if (params.flags & kSkewRemoveShear) {
    const ZrmResult result = MeasureShear(page, list, params.flags, rows, columns);
    if (result < 0) return result;
  }
  skew.rowAngle = ToCoordinate(rows.angle);
  skew.columnAngle = ToCoordinate(columns.angle);
  return 1;
}

}  // namespace

ZrmResult MeasureSkew(tag_IMAGEREC& page, const tag_SKEWMEAS* params, tag_SKEW* skew) {
  if (!params || !skew) return kErrBadArgument;
  *skew = {.constant = kEvenRatio, .fill = params->fill};
  const ZrmResult result = Guarded([&] { return Measure(page, *params, *skew); });
  return Cancelled(page, kProgressSkew, kStepEnd) ? kErrCancelled : result;
}

ZrmResult GetGeometryByHandle(ImageHandle image, const tag_SKEWMEAS* params, tag_SKEW* skew) {
  return OnImage(image, Access::kRead,
                 [&](tag_IMAGEREC& page) { return MeasureSkew(page, params, skew); });
}

ZrmResult GetGeometry(int handle, const tag_SKEWMEAS* params, tag_SKEW* skew) {
  return WithWorkImage("GetGeometry", handle, Access::kRead,
                       [&](tag_IMAGEREC& page) { return MeasureSkew(page, params, skew); });
}

}  // namespace Ostrem
