// Turning and mirroring an image within its own buffer. The resolutions stay as they are.
//
// Mind the names: FlipHorz flips about the horizontal axis, which puts the page upside down, and
// FlipVert mirrors it left to right. Rotations are clockwise. None of these takes a ROI.
// They return 1, kErrBadHandle, or kErrNoMemory with the image unchanged.
#pragma once

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

ZrmResult FlipHorz(ImageHandle image);
ZrmResult FlipVert(ImageHandle image);
ZrmResult Rotate90(ImageHandle image);
ZrmResult Rotate270(ImageHandle image);

// Reports progress half way; after kErrCancelled the image is only mirrored.
ZrmResult Rotate180(ImageHandle image);

// The same without trace.
ZrmResult Rotate90ByHandle(ImageHandle image);
ZrmResult Rotate180ByHandle(ImageHandle image);
ZrmResult Rotate270ByHandle(ImageHandle image);

// The same on a prepared record.
ZrmResult FlipHorzCore(tag_IMAGEREC& image);
ZrmResult FlipVertCore(tag_IMAGEREC& image);
ZrmResult Rotate90Core(tag_IMAGEREC& image);
ZrmResult Rotate270Core(tag_IMAGEREC& image);

}  // namespace Ostrem
