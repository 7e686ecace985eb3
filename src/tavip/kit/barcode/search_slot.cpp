/*
 * Hands out the numbered slots that hold the state of barcode searches, and frees them again.
 * StartPass opens or finds a slot and runs the caller's function on it. Freeing a slot also frees
 * its inner search, which is another slot of the same static table. The in-use bit in `state`
 * alone tells whether a number is taken.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include <tavip/kit/barcode/search_slot.h>
#include <tavip/kit/core/entry.h>
#include <tavip/platform/runtime/immortal.h>

namespace Ostrem {
namespace {

std::array<BarCodeSlot, kMaxBarCodeIterators>& Slots() {
  static Tavrenna::Immortal<std::array<BarCodeSlot, kMaxBarCodeIterators>> slots;
  return *slots;
}

}  // namespace

BarCodeSlot* GetBarCodeSlot(int iterator) {
  if (iterator < 1 || iterator > kMaxBarCodeIterators) return nullptr;
  BarCodeSlot& slot = Slots()[iterator - 1];
  return slot.state & kSearchInUse ? &slot : nullptr;
}

bool IsInnerSearch(int iterator) {
  // Slots without an inner search hold 0, so 0 must not be looked up.
  return iterator != 0 &&
         std::ranges::find(Slots(), iterator, &BarCodeSlot::innerSearch) != Slots().end();
}

int FindFreeBarCodeSlot() {
  for (int iterator = 1; iterator <= kMaxBarCodeIterators; ++iterator) {
    if (!GetBarCodeSlot(iterator)) return iterator;
  }
  return 0;
}

ZrmResult OpenBarCodeSlot(ImageHandle workImage, const tag_BARCODEPARAMS& params) {
  const int iterator = FindFreeBarCodeSlot();
  if (iterator == 0) return kErrNoMemory;
  BarCodeSlot& slot = Slots()[iterator - 1];
  // The ownership bit is masked out of the caller's options, or ReleaseSlotRecord would free an
  // image that Own never handed over.
  slot.state = (params.options & ~kSearchOwnsImage) | kSearchInUse;
  slot.params = params;
  slot.workImage = workImage;
  slot.minHeight = std::max<int>(params.minBarHeight, kLeastBarHeight);
  return iterator;
}

ZrmResult StartPass(int iterator, ImageHandle image, const tag_BARCODEPARAMS& params,
                    ZrmResult (*start)(BarCodeSlot&)) {
  const bool opens = iterator == 0;
  if (opens) iterator = OpenBarCodeSlot(image, params);
  BarCodeSlot* slot = GetBarCodeSlot(iterator);
  if (!slot) return opens ? iterator : kErrBadArgument;

  // The passes still to come are kept in `state` alone.
  slot->params.options &= ~kAllPasses;
  const ZrmResult result = Guarded([&] { return start(*slot); });
  if (result >= 0) return iterator;
  opens ? ReleaseSlotRecord(*slot) : EndPassOf(*slot);
  return result;
}

int EndPassOf(BarCodeSlot& slot) {
  // The field is zeroed before the call, and the iterator over the band image goes before the
  // image.
  ReleaseSlot(std::exchange(slot.innerSearch, 0));
  slot.objects = {};
  slot.bandImage = {};
  slot.pass = 0;
  return 1;
}

int EndPass(int iterator) {
  BarCodeSlot* slot = GetBarCodeSlot(iterator);
  return slot ? EndPassOf(*slot) : 1;
}

int ReleaseSlotRecord(BarCodeSlot& slot) {
  EndPassOf(slot);
  // The reset below forgets the handle, so the image is freed first.
  if (slot.state & kSearchOwnsImage) FreeImage(slot.workImage);
  slot = {};
  return 1;
}

int ReleaseSlot(int iterator) {
  BarCodeSlot* slot = GetBarCodeSlot(iterator);
  return slot ? ReleaseSlotRecord(*slot) : 1;
}

void CloseBarCodeSlots() {
  for (int iterator = 1; iterator <= kMaxBarCodeIterators; ++iterator) ReleaseSlot(iterator);
}

void InitBarCodeTables() {
  CloseBarCodeSlots();
}

int CopyText(char* destination, const char* source) {
  std::strcpy(destination, source);
  return 0;
}

}  // namespace Ostrem
