// Finding the rules, table borders and underlines of a page, and erasing or redrawing them.
#pragma once

#include <cstdint>

#include <tavip/kit/cleanup/lines/line_info.h>
#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

inline constexpr int kProgressLines = 57;

// Bits of a mode. The last two erase and repair as well, and the last overrides the one before it.
inline constexpr int kLinesErase = 1;
inline constexpr int kLinesRepairStrokes = 2;  // reconnects the strokes that cross a line
inline constexpr int kLinesRedraw = 4;         // draws each line again, clean and straight
inline constexpr int kLinesRebuildForm = 8;    // draws them as a grid with closed corners

// The bit of tag_IMAGEREC::flags that tells whether the latest line removal painted anything.
inline constexpr std::uint16_t kImageChanged = 1;

// Deals with the horizontal and then the vertical lines of an image or a ROI; a null record skips
// its direction. Returns 1 when anything was painted, else 0. After kErrCancelled or kErrNoMemory
// the lines that were done stay so. Only the first form takes a ROI.
ZrmResult LineProcess(int handle, int mode, const tag_LINES* horizontal, const tag_LINES* vertical);
ZrmResult LineProcessPasses(ImageHandle image, int mode, const tag_LINES* horizontal,
                            const tag_LINES* vertical);

// Sees every line before it is erased; `pass` is kHorizontalLines or kVerticalLines. An answer of 0
// spares that line and ends the search in its direction.
using LineCallback = int (*)(tag_LINEINFO* line, void* userValue, int pass);

// Returns the previous callback. Null removes it; it outlasts a shut-down of the kit.
LineCallback SetLineCallback(LineCallback callback, void* userValue);

// The installed callback's answer, or 1 without one.
int AskLineCallback(tag_LINEINFO& line, int pass);

// Tells a progress callback which way the page lies: the pass that is running, or ran last.
inline constexpr int kInVerticalPass = 6;
inline constexpr int kInHorizontalPass = 7;
int GetLinePassIndicator();

}  // namespace Ostrem
