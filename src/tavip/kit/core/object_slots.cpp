// The ten object iterators that are reached by handle.
#include <array>

#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/runtime/immortal.h>

namespace Ostrem {
namespace {

// A slot counts as free when its iterator is not open; there is no separate flag. The origin stays
// 0, 0 unless the walk runs on a ROI's copy, so GetNextObj can add it to every object.
struct Slot {
  ObjectIterator objects;
  ImageHandle workImage = 0;  // the copy of a ROI, released with the slot
  int originX = 0;
  int originY = 0;
};

std::array<Slot, kMaxObjectIterators>& Slots() {
  static Tavrenna::Immortal<std::array<Slot, kMaxObjectIterators>> slots;
  return *slots;
}

// Handles start at 1, so 0 and negative error results give null. NewObjectIterator relies on this
// when it passes on whatever NewObjIter returned.
Slot* SlotOf(int iterator) {
  return iterator >= 1 && iterator <= kMaxObjectIterators ? &Slots()[iterator - 1] : nullptr;
}

void MoveBy(tag_OBJECT& object, int dx, int dy) {
  for (std::int16_t* x : {&object.left, &object.right, &object.longestRunX}) *x += dx;
  for (std::int16_t* y : {&object.top, &object.bottom, &object.longestRunY}) *y += dy;
}

}  // namespace

ZrmResult NewObjectIterator(int handle, const tag_RECT* rect, const tag_OBJFILTER* filter) {
  return Traced(0, "NewObjectIterator", [&] {
    WorkImage work(handle, Access::kRead);
    if (!work) return work.Handle();
    const ZrmResult iterator = NewObjIter(*work, rect, filter);
    Slot* slot = SlotOf(iterator);
    // The walk keeps a reference to the copy's record, so the copy must outlive this function. Its
    // handle moves into the slot, and DestroyObjIter gives it back.
    if (slot && GetRoiField(handle, kRoiFieldType) == kRoiRectangle) {
      GetRoiOrigin(handle, slot->originX, slot->originY);
      slot->workImage = work.Release();
      MarkImageRecord(slot->workImage);
    }
    return iterator;
  });
}

ZrmResult NewObjIterEx(tag_IMAGEREC& image, const tag_RECT* rect, const tag_ROWSET* set,
                       const tag_OBJFILTER* filter) {
  for (int iterator = 1; iterator <= kMaxObjectIterators; ++iterator) {
    ObjectIterator& objects = SlotOf(iterator)->objects;
    if (objects.IsOpen()) continue;
    // A failed start leaves the iterator without a walk, so the slot remains free for the next
    // caller.
    const ZrmResult result = InitObjIterBlock(objects, image, rect, set, filter);
    return result < 0 ? result : iterator;
  }
  return 0;
}

ZrmResult NewObjIter(tag_IMAGEREC& image, const tag_RECT* rect, const tag_OBJFILTER* filter) {
  return NewObjIterEx(image, rect, nullptr, filter);
}

ZrmResult NewObjIterByHandle(ImageHandle image, const tag_RECT* rect, const tag_OBJFILTER* filter) {
  return OnImage(image, Access::kRead,
                 [&](tag_IMAGEREC& record) { return NewObjIter(record, rect, filter); });
}

ZrmResult GetNextObject(int iterator, tag_OBJECT* object) {
  return Traced(2, "GetNextObject", [&] { return GetNextObj(iterator, object); });
}

ZrmResult GetNextObj(int iterator, tag_OBJECT* object) {
  Slot* slot = SlotOf(iterator);
  if (!slot || !slot->objects.IsOpen() || !object) return kErrBadArgument;
  const ZrmResult result = slot->objects.Next(*object);
  // Any result but 1 has already ended the walk. Destroying the slot here also releases the ROI
  // copy, so a caller that reads to the end need not destroy the handle.
  if (result == 1) {
    MoveBy(*object, slot->originX, slot->originY);
  } else {
    DestroyObjIter(iterator);
  }
  return result;
}

ZrmResult DestroyObjectIterator(int iterator) {
  return Traced(0, "DestroyObjectIterator", [&] { return DestroyObjIter(iterator); });
}

ZrmResult DestroyObjIter(int iterator) {
  Slot* slot = SlotOf(iterator);
  if (!slot) return kErrBadArgument;
  tag_IMAGEREC* work = GetImageRecord(slot->workImage);
  // A record without the iterator's bit in inUse is left alone, even if the slot's handle still
  // finds it.
  if (work && work->inUse & kSlotHeldByIterator) ReleaseImageSlot(*work);
  *slot = {};
  return kOk;
}

void ClearObjectIterators() {
  for (int iterator = 1; iterator <= kMaxObjectIterators; ++iterator) DestroyObjIter(iterator);
}

}  // namespace Ostrem
