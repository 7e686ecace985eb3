// Removing the dot patterns of printed photographs and tints, while keeping strokes that are thick
// enough to be print.
#pragma once

#include <tavip/kit/cleanup/halftone_cells.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Returns 1 when an image or a ROI had halftone, else 0 with its pixels unchanged. `reserved` is
// not read. After a failure, the classes of cells that were done stay so.
ZrmResult HlftRemoval(int handle, const void* reserved);

// Filters the cells of each map in the way that suits its class, and returns 1.
ZrmResult RemoveHalftoneAreas(tag_IMAGEREC& page, const HalftoneMaps& maps);

}  // namespace Ostrem
