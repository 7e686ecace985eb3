/*
 * Creates, describes and changes images by translating between the public tag_IMAGE and the
 * internal tag_IMAGEREC. The setters for resolution and flags read the whole info, alter a few
 * fields and write all of it back through ZRM_SetImageInfo, so the rules kept there hold for them
 * too.
 */
#include <tavip/kit/api/images.h>

namespace Ostrem {
namespace {

constexpr int kPublicFlags = kImageProtected | kImageKeepRunCoded;
constexpr int kReservedFlag = 1;

// The write happens even when `edit` changes nothing, and its result is what the caller gets.
template <typename Edit>
ZrmResult EditInfo(ImageHandle image, Edit edit) {
  tag_IMAGE info;
  if (const ZrmResult result = ZRM_GetImageInfo(image, &info); result < 0) return result;
  edit(info);
  return ZRM_SetImageInfo(image, &info);
}

}  // namespace

ZrmResult ZRM_NewImage(const tag_IMAGE* info) {
  if (!info || info->width < 1 || info->height < 1) return kErrBadArgument;
  tag_IMAGEREC record = RecordOfInfo(*info);
  return NewImage(&record);
}

ZrmResult ZRM_NewBlankImage(int width, int height) {
  tag_IMAGEREC record = DescribeImage(width, height);
  return NewImage(&record);
}

ZrmResult ZRM_DestroyImage(ImageHandle image) {
  return DeleteImage(image);
}

ZrmResult ZRM_GetImageInfo(int handle, tag_IMAGE* info) {
  if (!info) return kErrBadArgument;
  tag_IMAGEREC record;
  const ZrmResult result = QueryImageRecord(handle, &record);
  // A ROI gives 0, which is a success here, so the test must not ask for a positive result.
  if (result >= 0) *info = InfoOfRecord(record);
  return result;
}

ZrmResult ZRM_SetImageInfo(ImageHandle image, const tag_IMAGE* info) {
  if (!info) return kErrBadArgument;
  tag_IMAGEREC record = RecordOfInfo(*info);
  // The caller's row length counts here, whereas a new image has its own worked out.
  record.stride = info->bytesPerRow;
  // Callers cannot set the reserved bit: flags of 5 become 4.
  record.flags &= ~kReservedFlag;
  // The info has no say on spare rows, so an image that has more than usual must not lose its
  // pixels over them.
  const tag_IMAGEREC* current = GetImageRecord(image);
  // Only for an unchanged height; a new height discards the pixels anyway.
  if (current && current->height == record.height) record.rotatedStride = current->rotatedStride;
  return ChangeImage(image, &record);
}

ZrmResult ZRM_SetImageDpi(ImageHandle image, int verticalDpi, std::uint16_t horizontalDpi) {
  return EditInfo(image, [&](tag_IMAGE& info) {
    // The horizontal value is then ignored as well.
    if (verticalDpi < 0) return;
    info.verticalDpi = static_cast<std::uint16_t>(verticalDpi);
    info.horizontalDpi = horizontalDpi;
  });
}

ZrmResult GetImageDpi(int handle, std::uint16_t* verticalDpi, std::uint16_t* horizontalDpi) {
  tag_IMAGE info;
  const ZrmResult result = ZRM_GetImageInfo(handle, &info);
  if (result >= 0 && verticalDpi) *verticalDpi = info.verticalDpi;
  if (result >= 0 && horizontalDpi) *horizontalDpi = info.horizontalDpi;
  return result;
}

ZrmResult ZRM_GetImageFlags(int handle) {
  tag_IMAGE info;
  const ZrmResult result = ZRM_GetImageInfo(handle, &info);
  return result < 0 ? result : info.flags & kPublicFlags;
}

ZrmResult ZRM_SetImageFlags(ImageHandle image, int bits, int operation) {
  // Masked before the edit, so that no operation, toggling included, can reach the other flags.
  bits &= kPublicFlags;
  return EditInfo(image, [&](tag_IMAGE& info) {
    if (operation == kFlagsSet) info.flags |= bits;
    if (operation == kFlagsClear) info.flags &= ~bits;
    if (operation == kFlagsToggle) info.flags ^= bits;
  });
}

}  // namespace Ostrem
