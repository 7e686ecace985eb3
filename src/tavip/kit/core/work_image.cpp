/*
 * Lets code that works on whole images serve a region too: a rectangle is copied into a temporary
 * image, while a plain image or whole-image ROI is used in place. GetWorkImage and PutWorkImage
 * pair up on the same handle and access, which WorkImage does by scope. Changes to a copy reach
 * the parent only in the put, and only with kReadWrite.
 */
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {

ZrmResult GetWorkImage(int handle, Access access) {
  const tag_ROIREC* roi = GetRoiRecord(handle);
  if (!roi) return handle;
  if (roi->image == 0) return kErrBadArgument;
  if (roi->type == kRoiWholeImage) return roi->image;

  const tag_IMAGEREC* parent = PreparedRecord(roi->image);
  if (!parent) return kErrBadHandle;
  tag_IMAGEREC description = DescribeImageLike(*parent, roi->rect.Width(), roi->rect.Height());
  const ZrmResult work = AddImageRecord(description);
  if (work < 0) return work;

  tag_IMAGEREC& record = *GetImageRecord(work);
  CopyRectFromImage(record, *parent, roi->rect);
  record.inUse = static_cast<std::uint16_t>(access);
  return work;
}

ZrmResult PutWorkImage(int handle, ImageHandle work, Access access) {
  const tag_ROIREC* roi = GetRoiRecord(handle);
  if (!roi || roi->type == kRoiWholeImage) return 1;
  if (roi->type != kRoiRectangle) return kErrBadArgument;
  tag_IMAGEREC* record = GetImageRecord(work);
  if (!record) return 1;

  if (access == Access::kReadWrite && record->pixels) {
    if (tag_IMAGEREC* parent = PreparedRecord(roi->image, access)) {
      CopyRectToImage(*parent, *record, roi->rect);
    }
  }
  // Reached even when nothing was copied back, so the temporary slot is given up whatever the
  // access.
  ReleaseImageSlot(*record);
  return 1;
}

WorkImage::WorkImage(int handle, Access access)
    : m_handle(handle),
      m_access(access),
      m_work(GetWorkImage(handle, access)),
      m_record(PreparedRecord(m_work, access == Access::kReadWrite ? access : Access::kRead)) {}

WorkImage::~WorkImage() {
  PutWorkImage(m_handle, m_work, m_access);
}

ZrmResult WorkImage::Handle() const {
  // Without a ROI, m_work is the caller's own number and might equal one of these codes by chance.
  const bool noRoomForCopy =
      IsRoiSlot(m_handle) && (m_work == kErrNoMemory || m_work == kErrNoImageSlot);
  return m_record || noRoomForCopy ? m_work : kErrBadHandle;
}

}  // namespace Ostrem
