// Finding a line's slices: the vertical black runs that it consists of, column by column.
#pragma once

#include <optional>

#include <tavip/kit/cleanup/lines/line_info.h>
#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/objects.h>

namespace Ostrem {

// The rows top..bottom.
struct RowBand {
  int top = 0;
  int bottom = 0;
};

// The signs of damage met while a line is followed.
struct TraceCounters {
  int interruptions = 0;  // gaps that it came out of
  int brokenSlices = 0;   // slices with white inside
};

// The black run through a pixel, followed for at most `reach` rows each way; none on white.
std::optional<tag_LINESLICE> VerticalRunAt(const tag_IMAGEREC& page, int column, int row,
                                           int reach);

// A slice of the thickness that prevails along the seed's longest run. None when no thickness is
// frequent enough, or when it is too much for a line. May throw std::bad_alloc.
std::optional<tag_LINESLICE> SeedLineThickness(const tag_IMAGEREC& page, const tag_OBJECT& seed,
                                               const tag_LINEPARAMS& params);

// The nearest slice beyond `column`, going by `step` (-1 or 1), that lies about where `expected`.
// Columns that are black there but have no slice, as where a stroke crosses, are passed over. None
// at the edge of the page, or after more than MaxGap white columns.
std::optional<tag_LINESLICE> NextLineSlice(const tag_IMAGEREC& page, const tag_LINEINFO& line,
                                           const RowBand& expected, int column, int step,
                                           const tag_LINEPARAMS& params, TraceCounters& counters);

}  // namespace Ostrem
