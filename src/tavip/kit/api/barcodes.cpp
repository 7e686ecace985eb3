// The passes share one copy of the page, from which each erases what it has read so that no later
// one finds it again. The vertical pass is the horizontal one, seeing that copy turned a quarter.
#include <utility>

#include <tavip/kit/api/barcodes.h>
#include <tavip/kit/barcode/band_search.h>
#include <tavip/kit/barcode/diagonal_search.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr int kStepBetweenPasses = 8;

// Null unless NewBarCodeIter can have handed the iterator out.
BarCodeSlot* CallersSlot(int iterator) {
  return IsInnerSearch(iterator) ? nullptr : GetBarCodeSlot(iterator);
}

// The iterator, or 0 when no pass is left.
ZrmResult StartNextPass(int iterator, BarCodeSlot& slot) {
  const int pending = slot.state & kAllPasses;
  if (pending == 0) return 0;
  slot.pass = pending & -pending;  // the lowest bit
  slot.state &= ~slot.pass;
  if (slot.pass == kPassDiagonal) return StartDiagonalPass(iterator, slot.workImage, slot.params);
  return StartBandSearch(iterator, slot.workImage, slot.params);
}

// Takes a barcode from the work image, as the running pass sees it, to the caller's image.
void PlaceOnPage(const BarCodeSlot& slot, tag_BARCODE& barcode) {
  const tag_IMAGEREC& page = *GetImageRecord(slot.workImage);
  tag_RECT rect = barcode.Box();
  if (slot.pass == kPassVertical) rect = FromTurnedView(rect, page.height);
  ClipRectToImage(page, rect);
  SetRect(barcode, rect);
  MoveBy(barcode, slot.originX, slot.originY);
  barcode.pass = slot.pass;
}

ZrmResult FindNext(int iterator, BarCodeSlot& slot, tag_BARCODE& barcode) {
  while (!slot.CancelledAt(kStepBetweenPasses)) {
    if (slot.pass == 0) {
      if (const ZrmResult started = StartNextPass(iterator, slot); started <= 0) return started;
    }
    const bool isLast = slot.pass == kPassDiagonal;
    const ZrmResult length =
        isLast ? NextDiagonalBarcode(slot, barcode) : NextBandBarcode(slot, barcode);
    if (length > 0) PlaceOnPage(slot, barcode);
    if (length != 0) return length;
    EndPassOf(slot);
    if (isLast) return 0;
  }
  return kErrCancelled;
}

// A pass that was broken off cannot be taken up again. Only the slot stays, for its owner to free.
void Abandon(BarCodeSlot& slot, ZrmResult failure) {
  ReleaseSlotRecord(slot);
  slot.state = kSearchInUse;
  slot.failure = failure;
}

}  // namespace

ZrmResult NewBarCodeIter(int handle, const tag_BARCODEPARAMS* params) {
  return Traced(0, "NewBarCodeIter", [&] {
    const WorkImage page(handle, Access::kRead);
    if (!page) return page.Handle();
    if (!params || params->structureTag != kBarCodeParamsTag) return kErrBadArgument;
    ScopedImage copy(CloneImageRecord(*page));
    if (!copy) return copy.Handle();
    const ZrmResult iterator = OpenBarCodeSlot(copy.Handle(), *params);
    if (BarCodeSlot* slot = GetBarCodeSlot(iterator)) {
      slot->Own(std::move(copy));
      GetRoiOrigin(handle, slot->originX, slot->originY);
    }
    return iterator;
  });
}

ZrmResult GetNextBarCode(int iterator, char* text, tag_BARCODE* barcode) {
  return Traced(0, "GetNextBarCode", [&] {
    BarCodeSlot* slot = CallersSlot(iterator);
    if (!slot || !text || !barcode) return kErrBadArgument;
    if (slot->failure < 0) return slot->failure;
    slot->text = text;
    const ZrmResult result = Guarded([&] { return FindNext(iterator, *slot, *barcode); });
    if (result < 0) Abandon(*slot, result);
    return result;
  });
}

ZrmResult DestroyBarCodeIter(int iterator) {
  return Traced(1, "DestroyBarCodeIter", [&] {
    if (!CallersSlot(iterator)) return kErrBadArgument;
    ReleaseSlot(iterator);
    return kOk;
  });
}

}  // namespace Ostrem
