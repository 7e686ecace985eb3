// Judging whether a traced chain of slices is a line.
#pragma once

#include <tavip/kit/cleanup/lines/line_info.h>
#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/cleanup/lines/line_slices.h>

namespace Ostrem {

// A seed run whose ends are fewer columns apart is weak evidence of a line.
inline constexpr int kShortSeed = 20;

// True when it is long, whole, flat and straight enough. The line then has its mean thickness, its
// angle, and end bands on the straight line that fits it best.
bool AcceptLine(tag_LINEINFO& line, const TraceCounters& counters, const tag_LINEPARAMS& params);

}  // namespace Ostrem
