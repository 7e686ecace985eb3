// The box around a slanted bar overlaps those of its neighbours, so the boxes of a barcode's bars,
// painted on a mask, make one object. Each such object is cut out of the page. The ends of its bars
// line up as the characters of a line of text do, which lets the skew detector straighten it, and
// then a band search of its own reads it.
#include <algorithm>

#include <tavip/kit/barcode/band_search.h>
#include <tavip/kit/barcode/diagonal_search.h>
#include <tavip/kit/cleanup/deskew/deskew.h>
#include <tavip/kit/cleanup/deskew/orientation.h>
#include <tavip/kit/cleanup/skew/transform_settings.h>
#include <tavip/kit/core/area.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

// Progress steps.
constexpr int kStepMarking = 7;
constexpr int kStepStart = 9;

// Bars below this height have boxes so small that they need a margin to meet.
constexpr int kTallBars = 60;
constexpr int kBoxMargin = 3;

// Tenths of a degree.
constexpr std::int16_t kMaxSkew = 450;
constexpr std::int16_t kNegligibleSkew = 35;
constexpr std::int16_t kNegligibleSkewOfTallBars = 50;
constexpr int kQuickAngle = 210;  // shears keep the edges of bars cleaner than a rotation does

bool MayBeSlantedBar(const tag_OBJECT& object, int minHeight) {
  constexpr int kSizeRange = 10;
  constexpr int kSteepestSlope = 10;
  constexpr int kMostRunsPerPixel = 4;
  const int width = object.right - object.left;
  const int height = object.bottom - object.top;
  const int size = width + height;
  const int leastSize = minHeight * 3 / 4;
  const std::uint32_t mostRuns = kMostRunsPerPixel * std::max(width, height);
  return size >= leastSize && size <= kSizeRange * leastSize && width >= height / kSteepestSlope &&
         height >= width / kSteepestSlope && object.runCount <= mostRuns &&
         object.longestRunLength <= size / 2;
}

ZrmResult StartDiagonals(BarCodeSlot& slot) {
  tag_IMAGEREC* page = PreparedRecord(slot.workImage, Access::kReadWrite);
  if (!page) return kErrBadHandle;
  slot.bandImage = ScopedImage(NewImageLike(slot.workImage));
  if (!slot.bandImage) return slot.bandImage.Handle();
  if (slot.CancelledAt(kStepStart)) return kErrCancelled;
  if (const ZrmResult result = MarkDiagonalCandidates(slot); result < 0) return result;
  OrImageBits(*page, *slot.bandImage);
  return InitObjIterBlock(slot.objects, *slot.bandImage);
}

// A new image of the slot's candidate, turned upright.
ZrmResult StraightenCandidate(BarCodeSlot& slot) {
  const ScopedImage cutOut(ExtractRect(slot.workImage, &slot.candidate.rect));
  if (!cutOut) return cutOut.Handle();
  const tag_SKEWMEAS params{
      .flags = kSkewOrientation | kSkewText | kSkewBoth,
      .maxAngle = kMaxSkew,
      .areaPercent = 100,
      .minAngle = slot.minHeight < kTallBars ? kNegligibleSkew : kNegligibleSkewOfTallBars,
      .fill = kFillWhite};
  SetQuickAngle(kQuickAngle);
  const ZrmResult straight = DeskewToNewImage(cutOut.Handle(), &params, &slot.candidate.skew);
  SetQuickAngle(0);
  return straight;
}

ZrmResult StartInnerSearch(BarCodeSlot& slot) {
  ScopedImage straight(StraightenCandidate(slot));
  if (!straight) return straight.Handle();
  slot.candidate.deskewedWidth = straight->width;
  slot.candidate.deskewedHeight = straight->height;
  const ZrmResult inner = StartBandSearch(0, straight.Handle(), slot.params);
  if (inner < 0) return inner;
  GetBarCodeSlot(inner)->Own(std::move(straight));
  slot.innerSearch = inner;
  return inner;
}

// The next barcode of the candidate, placed on the work image. 0 ends the inner search.
ZrmResult NextInnerBarcode(BarCodeSlot& slot, tag_BARCODE& barcode) {
  BarCodeSlot* inner = GetBarCodeSlot(slot.innerSearch);
  if (!inner) return 0;
  inner->text = slot.text;
  const ZrmResult length = NextBandBarcode(*inner, barcode);
  if (length <= 0) {
    ReleaseSlot(std::exchange(slot.innerSearch, 0));
    return length;
  }
  const auto& [rect, width, height, skew] = slot.candidate;
  SetRect(barcode,
          MapDeskewedRect(rect.Width(), rect.Height(), width, height, skew, barcode.Box()));
  MoveBy(barcode, rect.left, rect.top);
  return length;
}

}  // namespace

ZrmResult StartDiagonalPass(int iterator, ImageHandle image, const tag_BARCODEPARAMS& params) {
  return StartPass(iterator, image, params, StartDiagonals);
}

ZrmResult MarkDiagonalCandidates(BarCodeSlot& slot) {
  if (!slot.bandImage) return kErrBadHandle;
  tag_IMAGEREC& mask = *slot.bandImage;
  const int margin = slot.minHeight < kTallBars ? kBoxMargin : 0;
  int count = 0;
  const auto mark = [&](const tag_OBJECT& object) {
    if (++count % kBarCodeObjectsPerReport == 0 && slot.CancelledAt(kStepMarking))
      return kErrCancelled;
    if (MayBeSlantedBar(object, slot.minHeight)) {
      ModifyRect(mask,
                 MakeRect(object.left - margin, object.top - margin, object.right, object.bottom),
                 kOpBlacken);
    }
    return kOk;
  };
  const ZrmResult result = OnImage(slot.workImage, Access::kRead, [&](tag_IMAGEREC& page) {
    return ForEachObject(page, WholePage(page), nullptr, mark);
  });
  return result < 0 ? result : 1;
}

ZrmResult NextDiagonalBarcode(BarCodeSlot& slot, tag_BARCODE& barcode) {
  while (true) {
    if (const ZrmResult length = NextInnerBarcode(slot, barcode); length != 0) return length;
    tag_OBJECT object;
    if (const ZrmResult next = slot.objects.Next(object); next <= 0) return next;
    slot.candidate.rect = object.Box();
    if (slot.candidate.rect.Width() + slot.candidate.rect.Height() < 2 * slot.minHeight) continue;
    if (const ZrmResult started = StartInnerSearch(slot); started < 0) return started;
  }
}

}  // namespace Ostrem
