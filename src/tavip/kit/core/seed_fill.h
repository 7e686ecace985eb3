// Finding one connected black object from a point of it. Pixels that touch at a corner are
// connected.
#pragma once

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/result.h>
#include <tavip/kit/core/runs.h>

namespace Ostrem {

// Added to the operation of a seed fill: joins the end of a thin upright stroke to whatever lies up
// to four rows further along it.
inline constexpr int kOpBridgeGaps = 0x100;

// Finds the black that is connected to the seed's longest run without leaving the seed's box; an
// object from the iterator is its own seed. Draws it with `op` into `target`, if there is one, the
// corner of the box at (dx, dy). kOpWhiten or kOpInvert as `sourceOp` removes it from `source`.
// See ScopedRunCache for filling without searching the pixels.
//
// 0, also when the seed is white; kErrBadArgument when it lies outside the box or the source;
// kErrNoMemory, after which both images are as they were.
ZrmResult SeedFill(tag_IMAGEREC* target, int dx, int dy, int op, tag_IMAGEREC& source,
                   const tag_OBJECT& seed, int sourceOp);

// Applies `op` as if `run`, whose tag is its row, were a black source. Clipped to the image.
void PaintRunOp(tag_IMAGEREC& image, const tag_RUN& run, int op);

}  // namespace Ostrem
