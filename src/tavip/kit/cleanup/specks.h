// Whitening small connected objects: scanner dust, dither dots, the slivers of an erased line.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

inline constexpr int kProgressSpecks = 59;

// The largest speck, in pixels. With any of the three limits 0 nothing is a speck.
struct tag_NOISE {
  std::int16_t MaxWidth = 0;
  std::int16_t MaxHeight = 0;
  std::int16_t MaxArea = 0;  // black pixels
  std::int16_t MinDist = 0;  // removed black this near to remaining black is given back
};

// Edge flags: the edges of an area that a speck may touch. An object that touches any other may go
// on outside the area, and stays.
inline constexpr int kNoEdges = 0;
inline constexpr int kLeftEdge = 1;
inline constexpr int kRightEdge = 2;
inline constexpr int kTopEdge = 4;
inline constexpr int kBottomEdge = 8;
inline constexpr int kAllEdges = kLeftEdge | kRightEdge | kTopEdge | kBottomEdge;

constexpr int EdgeFlag(Side side) {
  if (IsLeftOrRight(side)) return side == Side::kLeft ? kLeftEdge : kRightEdge;
  return side == Side::kTop ? kTopEdge : kBottomEdge;
}

// These whiten the whole bounding box of each speck, and return 1 when there was any, else 0.
// kErrBadArgument for null limits or a negative MinDist. After kErrCancelled the specks that were
// found so far stay removed. Only the first takes a ROI.
ZrmResult NoiseRemoval(int handle, const tag_NOISE* limits);
ZrmResult NoiseRemovalByHandle(ImageHandle image, const tag_NOISE* limits);
ZrmResult NoiseCore(tag_IMAGEREC& page, tag_RECT area, const tag_NOISE& limits, int edges);

// The variant for a strip along `sliverSide` of the page. It also removes slivers: objects of any
// length that touch that side of the strip and are no thicker than a speck. It gives nothing back.
ZrmResult CleanStripSpecks(tag_IMAGEREC& page, tag_RECT strip, const tag_NOISE& limits, int edges,
                           Side sliverSide);

}  // namespace Ostrem
