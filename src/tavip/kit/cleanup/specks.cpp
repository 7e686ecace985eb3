// Specks are whitened by their bounding box, which is cheaper than tracing them and also clears
// dust lying inside that box. The iterator has passed a box by the time it hands it out, so the
// page can be cleaned during the one walk.
#include <algorithm>

#include <tavip/kit/cleanup/specks.h>
#include <tavip/kit/core/fatten.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr int kObjectsPerReport = 1200;

// Tested before MinDist, so a zero limit returns 0 even when MinDist is negative.
bool AllowsNoSpeck(const tag_NOISE& limits) {
  return limits.MaxWidth == 0 || limits.MaxHeight == 0 || limits.MaxArea == 0;
}

bool Touches(const tag_OBJECT& object, const tag_RECT& area, Side side) {
  return Edge(object, side) == Edge(area, side);
}

// With only kTopEdge allowed, an object at the top edge or clear of all edges passes, but one that
// also reaches the left edge fails.
bool TouchesOnly(const tag_OBJECT& object, const tag_RECT& area, int edges) {
  return std::ranges::none_of(kAllSides, [&](Side side) {
    return (edges & EdgeFlag(side)) == 0 && Touches(object, area, side);
  });
}

// Since boxes are inclusive, the strict comparison lets a MaxWidth of 3 accept objects up to 3
// pixels wide.
bool IsNarrow(const tag_OBJECT& object, const tag_NOISE& limits) {
  return object.right - object.left < limits.MaxWidth;
}

bool IsLow(const tag_OBJECT& object, const tag_NOISE& limits) {
  return object.bottom - object.top < limits.MaxHeight;
}

bool IsSpeck(const tag_OBJECT& object, const tag_NOISE& limits) {
  return IsNarrow(object, limits) && IsLow(object, limits) &&
         std::int64_t{object.blackCount} <= limits.MaxArea;
}

// Only the thickness across the side is limited: the width at a left or right side, the height at
// the top or bottom.
bool IsSliver(const tag_OBJECT& object, const tag_RECT& strip, const tag_NOISE& limits, Side side) {
  return Touches(object, strip, side) &&
         (IsLeftOrRight(side) ? IsNarrow(object, limits) : IsLow(object, limits));
}

// Stopping half way would lose the dots and accents of the rest of the page.
ZrmResult GiveBackNearPrint(tag_IMAGEREC& page, const tag_IMAGEREC& before, int distance) {
  const CancelShield shield;
  return FattenAndMask(page, before, distance);
}

// Nothing continues beyond the page itself, so specks may touch all of its edges.
ZrmResult CleanWholePage(tag_IMAGEREC& page, const tag_NOISE* limits) {
  return limits ? NoiseCore(page, WholePage(page), *limits, kAllEdges) : kErrBadArgument;
}

}  // namespace

ZrmResult NoiseRemoval(int handle, const tag_NOISE* limits) {
  return WithWorkImage("NoiseRemoval", handle, Access::kReadWrite,
                       [&](tag_IMAGEREC& page) { return CleanWholePage(page, limits); });
}

ZrmResult NoiseRemovalByHandle(ImageHandle image, const tag_NOISE* limits) {
  return OnImage(image, Access::kReadWrite,
                 [&](tag_IMAGEREC& page) { return CleanWholePage(page, limits); });
}

ZrmResult NoiseCore(tag_IMAGEREC& page, tag_RECT area, const tag_NOISE& limits, int edges) {
  if (AllowsNoSpeck(limits)) return 0;
  if (limits.MinDist < 0) return kErrBadArgument;
  // The edge tests compare with the sides of this rectangle. Unclipped, a side beyond the page
  // would never be touched, and the edge rule would miss objects at the page border.
  ClipRectToImage(page, area);
  // The copy must be taken before the walk whitens anything, and is only made when black may have
  // to be given back.
  const ScopedImage before(limits.MinDist > 0 ? CloneImageRecord(page) : 0);

  bool removed = false;
  int examined = 0;
  const ZrmResult walk = ForEachObject(page, area, nullptr, [&](const tag_OBJECT& object) {
    if (IsSpeck(object, limits) && TouchesOnly(object, area, edges)) {
      ModifyRect(page, object.Box(), kOpWhiten);
      removed = true;
    }
    const bool report = ++examined % kObjectsPerReport == 0;
    return report && Cancelled(page, kProgressSpecks, 1) ? kErrCancelled : kOk;
  });

  // This also runs after a cancelled walk, so the specks removed until then still get back what
  // lies near print. The walk's own error is reported first.
  const ZrmResult restore =
      before && removed ? GiveBackNearPrint(page, *before, limits.MinDist) : kOk;
  if (walk < 0) return walk;
  return restore < 0 ? restore : removed;
}

ZrmResult CleanStripSpecks(tag_IMAGEREC& page, tag_RECT strip, const tag_NOISE& limits, int edges,
                           Side sliverSide) {
  if (AllowsNoSpeck(limits)) return 0;
  if (limits.MinDist < 0) return kErrBadArgument;
  ClipRectToImage(page, strip);

  bool removed = false;
  // Unlike the one in NoiseCore, this callback returns nothing and polls no progress, so it does
  // not end the walk early.
  const ZrmResult walk = ForEachObject(page, strip, nullptr, [&](const tag_OBJECT& object) {
    // This applies to slivers as well: as they touch `sliverSide`, they are only removed when
    // `edges` includes that side's flag.
    if (!TouchesOnly(object, strip, edges)) return;
    if (!IsSpeck(object, limits) && !IsSliver(object, strip, limits, sliverSide)) return;
    ModifyRect(page, object.Box(), kOpWhiten);
    removed = true;
  });
  return walk < 0 ? walk : removed;
}

}  // namespace Ostrem
