// Removing what does not belong on a page. Arguments, results and settings are described in the
// headers included here. All take ROI handles, and return 1 when they changed the page, else 0.
#pragma once

#include <tavip/kit/cleanup/borders/border_removal.h>
#include <tavip/kit/cleanup/halftone.h>
#include <tavip/kit/cleanup/lines/line_removal.h>
#include <tavip/kit/cleanup/punch_holes.h>
#include <tavip/kit/cleanup/specks.h>

namespace Ostrem {

// Black borders: see BorderRemoval, and BorderRemovalEx for their outlines.
ZrmResult ZRM_CleanBordersEx(int handle, const tag_RECT* maxDepth, tagRECT* edges,
                             bool invertCheck);

// Punch holes: see PunchHoleRemoval. The first form takes their sizes from the settings.
ZrmResult ZRM_RemovePunchHoles(int handle, const tag_EDGES* zones);
ZrmResult ZRM_RemovePunchHolesEx(int handle, const tag_EDGES* zones, const tag_HOLES* sizes,
                                 tag_HOLELIST** holes);

// Specks: see NoiseRemoval.
ZrmResult ZRM_CleanNoise(int handle, const tag_NOISE* limits);

// Lines: see LineProcess.
ZrmResult ZRM_CorrectLines(int handle, int mode, const tag_LINES* horizontal,
                           const tag_LINES* vertical);

// Halftone: see HlftRemoval.
ZrmResult ZRM_RemoveHalftone(int handle, const void* reserved);

}  // namespace Ostrem
