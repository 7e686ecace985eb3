#include <algorithm>
#include <cstring>

#include <tavip/kit/core/entry.h>
#include <tavip/kit/core/images.h>
#include <tavip/kit/core/memory.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/rle_store.h>
#include <tavip/kit/core/words.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

int RoundUpToEven(int stride) {
  return stride == 0 ? 2 : stride + (stride < UINT16_MAX ? stride & 1 : 0);
}

std::uint8_t* NewBuffer(const tag_IMAGEREC& image, std::uint8_t fill) {
  return static_cast<std::uint8_t*>(MemAllocFilled(image.BufferSize(), fill));
}

std::uint8_t* CopyOfBuffer(const tag_IMAGEREC& image) {
  return static_cast<std::uint8_t*>(MemDup(image.pixels, image.BufferSize()));
}

// `pixels` may be null.
void ReplaceBuffers(tag_IMAGEREC& image, std::uint8_t* pixels) {
  MemFree(image.pixels);
  FreeRleBlock(image);
  image.pixels = pixels;
}

// Takes over all of `description` except what the slot owns.
void TakeDescription(tag_IMAGEREC& slot, tag_IMAGEREC description) {
  description.inUse = slot.inUse;
  description.pixels = slot.pixels;
  description.runCoded = slot.runCoded;
  description.name[kImageNameSize - 1] = '\0';
  slot = description;
}

bool SameStrides(const tag_IMAGEREC& a, const tag_IMAGEREC& b) {
  return a.stride == b.stride && a.rotatedStride == b.rotatedStride;
}

void CopyCommonBytes(tag_IMAGEREC& target, const tag_IMAGEREC& source) {
  const int rows = std::min(target.rotatedStride, source.rotatedStride) * 8;
  const int bytes = std::min(target.stride, source.stride);
  for (int y = 0; y < rows; ++y) std::memcpy(target.Row(y), source.Row(y), bytes);
}

ZrmResult TakeImage(tag_IMAGEREC& target, const tag_IMAGEREC& source) {
  std::uint8_t* pixels = CopyOfBuffer(source);
  if (!pixels) return kErrNoMemory;
  ReplaceBuffers(target, pixels);
  target.width = source.width;
  target.height = source.height;
  target.stride = source.stride;
  target.rotatedStride = source.rotatedStride;
  target.verticalDpi = source.verticalDpi;
  target.horizontalDpi = source.horizontalDpi;
  return kOk;
}

}  // namespace

ZrmResult AddImageRecord(tag_IMAGEREC& record) {
  const ImageTableLock lock;
  tag_IMAGEREC* slot = FindFreeImageRecord();
  if (!slot) return kErrNoImageSlot;
  if (record.width < 1 || record.height < 1) return kErrBadArgument;
  record.stride = RoundUpToEven(record.stride);
  record.rotatedStride = RoundUpToEven(record.rotatedStride);
  if (!HasValidGeometry(record)) return kErrBadArgument;

  slot->pixels = record.pixels ? record.pixels : NewBuffer(record, kWhiteByte);
  if (!slot->pixels) return kErrNoMemory;
  TakeDescription(*slot, record);
  if (slot->verticalDpi == 0) slot->verticalDpi = kDefaultDpi;
  if (slot->horizontalDpi == 0) slot->horizontalDpi = kDefaultDpi;
  if (slot->formatCode == 0) slot->formatCode = kDefaultFormatCode;
  slot->inUse = kSlotRegistered;
  slot->flags = 0;
  slot->blackRunCounter = 0;
  return GetImageHandle(*slot);
}

ZrmResult NewImage(tag_IMAGEREC* record) {
  return Traced(0, "\nNewImage",
                [&] { return record ? AddImageRecord(*record) : kErrBadArgument; });
}

ZrmResult NewBlankImage(int width, int height) {
  tag_IMAGEREC record = DescribeImage(width, height);
  return AddImageRecord(record);
}

ZrmResult NewPlaceholderImage() {
  return NewBlankImage(1, 1);
}

ZrmResult NewImageLike(ImageHandle image) {
  const tag_IMAGEREC* model = PreparedRecord(image);
  return model ? NewBlankImage(model->width, model->height) : kErrBadHandle;
}

ZrmResult CloneImageRecord(const tag_IMAGEREC& source) {
  if (!source.pixels) return kErrBadHandle;
  tag_IMAGEREC record = DescribeImageLike(source, source.width, source.height);
  SetImageName(record.name, "");

  // With the usual strides the buffer is copied in one go, without being whitened first.
  MemPtr<std::uint8_t> copy(SameStrides(record, source) ? CopyOfBuffer(source) : nullptr);
  record.pixels = copy.get();
  const ZrmResult clone = AddImageRecord(record);
  if (clone > 0 && !copy.release()) CopyCommonBytes(*GetImageRecord(clone), source);
  return clone;
}

ZrmResult CloneImage(ImageHandle image) {
  const tag_IMAGEREC* source = PreparedRecord(image);
  return source ? CloneImageRecord(*source) : kErrBadHandle;
}

ZrmResult DuplicateImage(int handle) {
  return Traced(2, "DuplicateImage",
                [&] { return OnWorkImage(handle, Access::kRead, CloneImageRecord); });
}

ZrmResult MakeResultImage(int temporary, bool deleteTemporary) {
  const ZrmResult result = DuplicateImage(temporary);
  if (deleteTemporary) DeleteImage(temporary);
  return result;
}

ZrmResult NewImageFromRect(ImageHandle image, const tag_RECT& rect) {
  const tag_IMAGEREC* source = PreparedRecord(image);
  if (!source) return kErrBadHandle;
  ScopedImage cut(NewBlankImage(rect.Width(), rect.Height()));
  if (cut) CopyRectFromImage(*cut, *source, rect);
  return cut.Release();
}

ZrmResult DeleteImage(ImageHandle image) {
  return Traced(0, "DeleteImage", [&] { return FreeImage(image); });
}

ZrmResult FreeImage(ImageHandle image) {
  tag_IMAGEREC* record = GetImageRecord(image);
  return record ? FreeImageRecord(*record) : kErrBadHandle;
}

ZrmResult FreeImageRecord(tag_IMAGEREC& record) {
  if (!(record.flags & kImageProtected)) ReleaseImageSlot(record);
  return kOk;
}

ZrmResult ChangeImage(ImageHandle image, const tag_IMAGEREC* record) {
  return Traced(2, "ChangeImage",
                [&] { return record ? StoreImageRecord(image, *record) : kErrBadArgument; });
}

ZrmResult StoreImageRecord(ImageHandle image, const tag_IMAGEREC& record) {
  tag_IMAGEREC* slot = GetImageRecord(image);
  if (!slot) return kErrBadHandle;
  if (!HasValidGeometry(record)) return kErrBadArgument;
  const bool resized =
      record.width != slot->width || record.height != slot->height || !SameStrides(record, *slot);

  TakeDescription(*slot, record);
  slot->inUse = kSlotRegistered;
  slot->blackRunCounter = 0;
  if (resized) {
    ReplaceBuffers(*slot, NewBuffer(*slot, kBlackByte));
    return slot->pixels ? kOk : kErrNoMemory;
  }
  const bool givesUpRunCoded = slot->runCoded && !(slot->flags & kImageKeepRunCoded);
  return givesUpRunCoded && !PrepareImageBits(image, Access::kReadWrite) ? kErrNoMemory : kOk;
}

ZrmResult QueryImageRecord(int handle, tag_IMAGEREC* record) {
  return Traced(2, "ChangeImage",
                [&] { return record ? FetchImageRecord(handle, *record) : kErrBadArgument; });
}

ZrmResult FetchImageRecord(int handle, tag_IMAGEREC& record) {
  const tag_ROIREC* roi = GetRoiRecord(handle);
  const tag_IMAGEREC* image = GetImageRecord(roi ? roi->image : handle);
  if (!image) return kErrBadHandle;
  record = *image;
  if (!roi) return handle;

  if (roi->type == kRoiRectangle) {
    record.width = roi->rect.Width();
    record.height = roi->rect.Height();
    record.stride = BytesForPixels(record.width);
  }
  return kOk;
}

ZrmResult CopyImage(int target, int source) {
  return Traced(2, "CopyImage", [&] {
    const WorkImage from(source, Access::kRead);
    if (!from) return from.Handle();
    WorkImage to(target, Access::kReadWrite);
    if (!to) return to.Handle();
    to.DropChanges();
    return TakeImage(*to, *from);
  });
}

ZrmResult CopyRecordBits(tag_IMAGEREC& target, const tag_IMAGEREC& source) {
  if (!target.pixels || !source.pixels) return kErrBadHandle;
  if (SameStrides(target, source)) {
    std::memmove(target.pixels, source.pixels, source.BufferSize());
  } else if (target.rotatedStride == source.rotatedStride) {
    if (const ZrmResult result = TakeImage(target, source); result < 0) return result;
    TakeDescription(target, source);
  } else {
    CopyCommonBytes(target, source);
  }
  return kOk;
}

bool PrepareImageBits(ImageHandle image, Access access) {
  const ImageTableLock lock;
  tag_IMAGEREC* record = GetImageRecord(image);
  if (!record) return false;
  if (access == Access::kHandleOnly) return true;
  if (access != Access::kRead && access != Access::kReadWrite) return record->pixels != nullptr;

  if (!record->pixels) {
    record->pixels = NewBuffer(*record, kBlackByte);
    if (!record->pixels) return false;
    if (record->runCoded) ExpandRleBlock(*record);
    WhitenSpareRows(*record);
  }
  if (access == Access::kReadWrite) FreeRleBlock(*record);
  return true;
}

tag_IMAGEREC* PreparedRecord(ImageHandle image, Access access) {
  tag_IMAGEREC* record = PrepareImageBits(image, access) ? GetImageRecord(image) : nullptr;
  return record && record->pixels ? record : nullptr;
}

}  // namespace Ostrem
