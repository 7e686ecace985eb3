/*
 * Loads, describes and appends pages of image files by giving the shared file routines fixed
 * arguments and handing back their results.
 */
#include <tavip/kit/api/files.h>

namespace Ostrem {

ZrmResult ZRM_LoadImageFile(const char* fileName, int pageIndex) {
  return NewImageFromFile(fileName, pageIndex, nullptr, kFullSize, kFullSize, nullptr);
}

ZrmResult ZRM_GetFileImageInfo(const char* fileName, int pageIndex, tag_IMAGE* info) {
  if (!info) return kErrBadArgument;
  tag_IMAGEREC page;
  const ZrmResult result = GetImageFileInfo(fileName, pageIndex, &page);
  // After a failure the caller's info stays as it was.
  if (result >= 0) *info = InfoOfRecord(page);
  return result;
}

ZrmResult ZRM_AppendImageToFile(int image, const char* fileName, int format) {
  constexpr std::uint16_t kAppend = 1;
  return ImageToFile(image, fileName, format, &kAppend);
}

}  // namespace Ostrem
