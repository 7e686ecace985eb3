/*
 * Walks the objects of a page and keeps the bounding boxes that the skew search projects, each
 * with flags for its size and shape. The measurement's flags pick the filter, so text and graphics
 * give different lists from the same page. The page size and the least count for a line go into
 * the list too, as the projections need them for their bins and fits.
 */
#include <algorithm>
#include <limits>

#include <tavip/kit/cleanup/skew/skew_objects.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/progress.h>

namespace Ostrem {
namespace {

constexpr int kStepCollecting = 12;
constexpr int kObjectsPerReport = 300;

// For text, long runs are left out. For graphics they are cut into short pieces, which lie along
// their line as characters would.
constexpr tag_OBJFILTER kTextFilter{
    .maxRunLength = 50, .maxWidth = 100, .maxHeight = 100, .minWidthPlusHeight = 6};
constexpr tag_OBJFILTER kGraphicsFilter{.maxRunLength = 50,
                                        .endPieceLength = 10,
                                        .maxWidth = 40,
                                        .maxHeight = 40,
                                        .minWidthPlusHeight = 6};

// An areaPercent of 20 allows 300 objects; with kSkewOrientation it is raised to 60, which allows
// 900.
int MaxObjects(const tag_SKEWMEAS& params) {
  constexpr int kObjectsPerPercent = 15;
  constexpr int kMinPercentForOrientation = 60;
  int percent = params.areaPercent;
  if (params.flags & kSkewOrientation) percent = std::max(percent, kMinPercentForOrientation);
  return percent > 0 ? percent * kObjectsPerPercent : std::numeric_limits<int>::max();
}

int SkewBinMinCount(const tag_IMAGEREC& page) {
  constexpr int kPixelsPerObject = 100;
  // A page 2480 pixels wide and 3508 high gives 24. Below 300 pixels the result stays at 2, and
  // from 3000 on at 30.
  return std::clamp(std::min(page.width, page.height) / kPixelsPerObject, 2, 30);
}

int FlagsOf(const tag_OBJECT& object, bool graphics) {
  // The boxes are inclusive, so an extent is one less than the pixels covered: 6 to 49 pixels
  // pass.
  const auto suitsCharacter = [](int extent) { return extent >= 5 && extent <= 48; };
  int flags = 0;
  if (graphics && !(object.flags & kObjectTooTall)) flags |= kSkewObjectNotTooTall;
  if (graphics && !(object.flags & kObjectTooWide)) flags |= kSkewObjectNotTooWide;
  if (suitsCharacter(object.right - object.left) && suitsCharacter(object.bottom - object.top)) {
    flags |= kSkewObjectCharacter;
  }
  return flags;
}

}  // namespace

ZrmResult CollectSkewObjects(tag_IMAGEREC& page, const tag_SKEWMEAS& params, SkewObjectList& list) {
  list = {{}, page.width, page.height, SkewBinMinCount(page)};
  const bool graphics = params.flags & kSkewGraphics;
  const tag_OBJFILTER& filter = graphics ? kGraphicsFilter : kTextFilter;
  const int maxObjects = MaxObjects(params);

  ObjectIterator objects;
  ZrmResult result = InitObjIterBlock(objects, page, nullptr, nullptr, &filter);
  for (tag_OBJECT object; result >= 0 && (result = objects.Next(object)) > 0;) {
    // A streak along one row of pixels is level whatever the skew.
    if (object.top == object.bottom && object.right - object.left > filter.endPieceLength) continue;
    list.objects.push_back(
        {object.left, object.top, object.right, object.bottom, FlagsOf(object, graphics)});
    const auto count = std::ssize(list.objects);
    if (count >= maxObjects) break;
    if (count % kObjectsPerReport == 0 && Cancelled(page, kProgressSkew, kStepCollecting)) break;
  }
  // A cancel inside the iterator counts as a normal end, like the break above, and the objects
  // found so far stay usable.
  return result < 0 && result != kErrCancelled ? result : kOk;
}

}  // namespace Ostrem
