/*
 * Creates, frees and queries entries of the ROI table. NewRoI and DeleteRoI hold ImageTableLock
 * from the lookup to the write, so that the entry cannot change hands in between under that lock.
 */
#include <tavip/kit/core/entry.h>
#include <tavip/kit/core/roi.h>

namespace Ostrem {

ZrmResult NewRoI(ImageHandle image, int type, const tag_RECT* rect) {
  return Traced(1, "NewRoI", [&] {
    const ImageTableLock lock;
    const tag_IMAGEREC* record = GetImageRecord(image);
    if (!record) return kErrBadHandle;
    const RoiHandle roi = FindFreeRoi();
    if (roi == 0) return kErrNoMemory;

    const bool whole = type == kRoiWholeImage;
    // The free entry has not been written yet, so a refusal here leaves the table as it was.
    // RectIsEmpty also catches null before `rect` is read.
    if (!whole && (type != kRoiRectangle || RectIsEmpty(rect))) return kErrBadArgument;
    *GetRoiRecord(roi) = {static_cast<std::int16_t>(image), static_cast<std::int16_t>(type),
                          whole ? WholePage(*record) : *rect};
    return roi;
  });
}

ZrmResult DeleteRoI(RoiHandle roi) {
  return Traced(1, "DeleteRoI", [&] {
    const ImageTableLock lock;
    tag_ROIREC* record = GetRoiRecord(roi);
    if (!record) return kErrBadHandle;
    // A zero image marks the entry as free; its other fields stay as they are.
    record->image = 0;
    return kOk;
  });
}

ZrmResult GetRoiInfo(int handle, int what) {
  return Traced(2, "GetRoiInfo", [&] {
    // ROI and image handles arrive in the same int, so the range of ROI slots is tested first.
    if (IsRoiSlot(handle)) return GetRoiField(handle, what);
    if (!GetImageRecord(handle)) return kErrBadArgument;
    if (what == kRoiFieldImage) return handle;
    return what == kRoiFieldType ? kRoiTypeOfImage : kErrBadArgument;
  });
}

}  // namespace Ostrem
