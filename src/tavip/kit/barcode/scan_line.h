// From a cut-out whose rows cross the bars of a barcode to one line of bars and spaces.
//
// A scan line is a run list whose elements are bars and spaces in turn, from a bar to a bar. The
// start and end of each are sums over all the rows that were merged into the line, which averages
// ragged edges without a division. The number of those rows, `merged`, goes with the line.
#pragma once

#include <cstdint>
#include <span>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/result.h>
#include <tavip/kit/core/runs.h>

namespace Ostrem {

// The tags of a scan line's elements.
inline constexpr int kBarTag = 0;
inline constexpr int kSpaceTag = 255;

// The part of a scan line from some element on.
using Elements = std::span<const tag_RUN>;

// A distance along a scan line: pixels, summed over the merged rows.
using SummedWidth = std::int64_t;

// From the start of `first` to the end of `last`.
constexpr SummedWidth WidthOf(const tag_RUN& first, const tag_RUN& last, int merged) {
  return SummedWidth{last.end} - first.start + merged;
}

constexpr SummedWidth WidthOf(const tag_RUN& element, int merged) {
  return WidthOf(element, element, merged);
}

constexpr SummedWidth StartToStart(const tag_RUN& from, const tag_RUN& to) {
  return SummedWidth{to.start} - from.start;
}

constexpr int BarCount(int elementCount) {
  return (elementCount + 1) / 2;
}

// The number of elements that most of these rows show, or 0 when they show none. `widthLimit`
// receives the width in pixels above which a bar or space is no part of that pattern.
// kErrBadArgument for rows outside the cut-out.
ZrmResult FindRowPattern(const tag_IMAGEREC& cutOut, int firstRow, int rows, int& widthLimit);

// Adds to `line`, whose elements start as zeros, each row that shows just as many elements.
// Returns the number of rows merged.
int BuildScanLine(const tag_IMAGEREC& cutOut, int firstRow, int rows, tag_RUNLIST& line,
                  int widthLimit);

// Makes the line read from its other end.
void ReverseScanLine(tag_RUNLIST& line, int merged);

}  // namespace Ostrem
