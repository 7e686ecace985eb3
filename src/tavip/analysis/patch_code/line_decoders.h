// The decoders that read one row or column and return the patch code that it crosses, or kNoPatch.
// `dpi` is the resolution along the line. They keep nothing between calls.
#pragma once

#include <tavip/analysis/patch_code/scan_line.h>

namespace TavIpLib {

// The main decoder, for a row (`vertical`) or a column; it returns the codes 4 to 11. It keeps to
// the region and the bar limits of `patch`, and to within a line step of its extent unless that is
// kNoExtent. A code sets the extent and barWidth.
int DecodePatchLine(LineRecord record, int dpi, TavPatchStruct* patch, bool vertical);

// The row decoders below add to *hints for each sign that the row crosses a horizontal code.

// The old decoders have no tolerance for specks to use up and know no extent. They return patch T,
// 2 and 3 only, and write the code's lowest and highest edge to the result of `patch`: a row's as
// left and right, a column's as top and bottom, still counted from the bottom of the page.
int DecodePatchRowOld(LineRecord record, int dpi, int* hints, TavPatchStruct* patch);
int DecodePatchColumnOld(LineRecord record, int dpi, TavPatchStruct* patch);

// The fixed-width decoders return any code whose bars have the standard widths, and put its edges
// in `extent` if that is given. Of a column they read the top 3.75 inches only.
int DecodePatchRowFixed(LineRecord record, int dpi, int* hints, PatchExtent* extent = nullptr);
int DecodePatchColumnFixed(LineRecord record, int dpi, PatchExtent* extent = nullptr);

}  // namespace TavIpLib
