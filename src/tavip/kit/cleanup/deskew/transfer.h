// The two halves of straightening: planning the result, and rendering the page into it. deskew.h
// puts them together. Nothing here throws.
#pragma once

#include <tavip/kit/cleanup/skew/skew.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

inline constexpr int kProgressDeskew = 22;

// Turns a copy of the source's record into the description of the result: its size, and the plan
// of how to render it. 1, or kErrNoMemory when a side would exceed 32767.
ZrmResult CalcBmpSize(tag_IMAGEREC* description, const tag_SKEW* skew);
ZrmResult ComputeDeskewGeometry(tag_IMAGEREC& description, const tag_SKEW& skew);

// Carries out the plan in the target's record and clears its angles; what does not fit is clipped.
// A mostly black page is always filled with black. The source ends as it began.
//
// 0; kErrBadArgument when the two are one image; kErrNoMemory; kErrCancelled. Only the first takes
// ROI handles.
ZrmResult Transfer(int source, int target);
ZrmResult TransferByHandle(ImageHandle source, ImageHandle target);
ZrmResult TransferCore(tag_IMAGEREC& source, tag_IMAGEREC& target);

}  // namespace Ostrem
