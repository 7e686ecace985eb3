// A page as the black runs of its rows or columns.
//
// A line's record lists its transitions: for each black run the first position and the position
// after the last, so their number t is even. Columns are numbered from the left, and positions
// along a column count from the bottom of the page.
//
//   16-bit entries: record size in bytes, t transitions, the line's length three times
//   32-bit entries: record size in bytes, 0, t transitions, the line's length
#pragma once

#include <tavip/platform/page/page.h>

namespace Tavrenna {

inline constexpr int kRunRows16 = 4156;
inline constexpr int kRunColumns16 = 4157;
inline constexpr int kRunRows32 = 4166;
inline constexpr int kRunColumns32 = 4167;

// Points lines[0] to lines[lineCount - 1] at the records of the first lines: arrays of
// std::uint16_t or std::int32_t, which belong to the page and last until it is changed or freed.
// A grey or colour page is thresholded as text first. More lines than the page has give
// ERR_BAD_ARGUMENT, and a line that 16-bit entries cannot describe gives kTavmErrBadSize.
TavStatus TavmGetRunRows(const TavmPageStruct* page, int code, int lineCount, const void** lines);

}  // namespace Tavrenna
