// Signs in the rows of a page that its columns are worth searching: the bars of a horizontal code
// show there as black stretches longer than 0.4 inch.
#pragma once

#include <tavip/analysis/patch_code/scan_line.h>
#include <tavip/framework/bridge/page_runs.h>

namespace TavIpLib {

// Whether the row holds such a stretch.
bool RecheckHoriz(LineRecord row, int dpi);

// Whether two neighbours among the four rows that lie close above and below row `y` do.
bool RecheckAround(const RunRows32& rows, int y, int xdpi, const TavPatchStruct& patch);

// Whether five rows do, of those that lie the narrowest bar of `patch` apart.
bool CheckForAnyHorizontal(const RunRows32& rows, int height, int xdpi,
                           const TavPatchStruct* patch);

}  // namespace TavIpLib
