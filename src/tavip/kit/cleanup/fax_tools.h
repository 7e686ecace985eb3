// Repairs for received faxes. All take an image or a ROI, and none throws.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// For FaxStretch: only pages whose vertical resolution is 40 to 60 percent of the horizontal one.
inline constexpr int kStretchOnlyHalfResolution = 1;

// A new image with twice the rows and twice the vertical resolution, its stair steps smoothed; or 0
// when the flags rule the page out. kErrBadArgument when it would be higher than 32767.
ZrmResult FaxStretch(int handle, int flags);

// Writes every row of `source` twice into `target`, as far as that reaches.
void DoubleRows(const tag_IMAGEREC& source, tag_IMAGEREC& target);

// Closes gaps of up to 40 blank rows that cut through a line of text, by moving up what lies below
// them. The page keeps its size. 1 when there were any, else 0.
ZrmResult RemoveBlankLines(int handle);

// Modes of RemoveHeader: what is made white.
inline constexpr int kHeaderDetectOnly = 0;
inline constexpr int kHeaderCharacters = 1;
inline constexpr int kHeaderBand = 2;
inline constexpr int kHeaderAndAbove = 3;

// Looks in the top 50 rows for the line of small print that a fax machine adds; 1 when it is there,
// else 0. `found`, unless null, receives the height of its characters in the high 16 bits and the
// row of its baseline in the low ones, or 0.
ZrmResult RemoveHeader(int handle, int mode, std::uint32_t* found);

}  // namespace Ostrem
