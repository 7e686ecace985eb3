// Reconnecting the character strokes that an erased line has cut.
#pragma once

#include <span>

#include <tavip/kit/cleanup/lines/line_info.h>
#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/core/image_record.h>

namespace Ostrem {

// Joins each end to those across the line that lie right opposite, and to the nearest that could be
// the same stroke. Tells whether it drew anything. May throw std::bad_alloc.
bool RepairCrossingStrokes(tag_IMAGEREC& page, std::span<const tag_STROKEEND> above,
                           std::span<const tag_STROKEEND> below, const tag_LINEPARAMS& params);

}  // namespace Ostrem
