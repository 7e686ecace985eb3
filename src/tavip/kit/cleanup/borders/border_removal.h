// Whitening the black bands that scanners and copiers leave along the edges of a page.
//
// Section [Quillmark] of the shared profile tunes it: MinAvrInterval (30), OriginalBorderRemoval
// (1; 0 for tight strips) and, for tight strips only, BorderRemovalRemovePeaks (0).
#pragma once

#include <tavip/kit/cleanup/borders/border_params.h>
#include <tavip/kit/core/findings.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

inline constexpr int kProgressBorders = 58;

// Cleans an image or a ROI and returns 1 when anything was whitened, else 0. After a failure the
// sides that were done stay so. Each of the pointers may be null.
//
// `maxDepth` limits each side's border, in pixels; 0 allows half the page. With `invertCheck` a
// page that is more than 70 percent black is left alone. `edges` gets the innermost column or row
// that is border all along each side, and 0 for a side without one.
ZrmResult BorderRemoval(int handle, const tag_RECT* maxDepth, tagRECT* edges, bool invertCheck);

// The same, and `detail` gets what was measured, also after a failure, or null when there is
// nothing to tell. The caller releases it with FreeBorders.
ZrmResult BorderRemovalEx(int handle, const tag_RECT* maxDepth, tagRECT* edges, bool invertCheck,
                          tag_BORDERS** detail);

// One pass over a prepared record, which adds to `edges`. With `mayRetry`, very wide borders get a
// further pass. May throw std::bad_alloc.
ZrmResult BorderRemovalCore(tag_IMAGEREC& page, tag_BORDERPARAMS& params, bool mayRetry,
                            tagRECT* edges, tag_BORDERS** detail);

}  // namespace Ostrem
