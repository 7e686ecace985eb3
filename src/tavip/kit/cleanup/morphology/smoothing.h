// Smoothing the outlines of characters: one-pixel bumps on black edges go, one-pixel notches in
// them are filled.
#pragma once

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Bits of the mode.
inline constexpr int kSmoothBumpsFirst = 1;     // without it, notches are filled first
inline constexpr int kSmoothCornerBumps = 2;    // also bumps at the very end of an edge
inline constexpr int kSmoothCornerNotches = 4;  // also notches beside a step in the edge

// 1 when a pixel changed, else 0; kErrCancelled. Only the first takes a ROI. None throws.
ZrmResult SmoothChar(int handle, int mode);
ZrmResult SmoothCharByHandle(ImageHandle image, int mode);
ZrmResult SmoothCharCore(tag_IMAGEREC& image, int mode);

// Smooths again and again until nothing changes. 0 or a failure; may throw std::bad_alloc.
ZrmResult SmoothUntilStable(tag_IMAGEREC& image, int mode);

}  // namespace Ostrem
