// From a caller's handle to a record with pixels: the pattern of nearly every entry of the kit.
//
//   ZrmResult Smudge(int handle) {
//     return WithWorkImage("Smudge", handle, Access::kReadWrite,
//                          [&](tag_IMAGEREC& page) { return SmudgeCore(page); });
//   }
//
// The work image of an image is the image itself. That of a rectangular ROI is a temporary copy of
// the rectangle, white where it reaches outside, which is copied back after writing.
#pragma once

#include <tavip/kit/core/entry.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/images.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// The work image's handle, to be given to PutWorkImage afterwards. Anything that is no ROI handle
// comes back unchecked; a free ROI gives kErrBadArgument.
ZrmResult GetWorkImage(int handle, Access access);

// Releases a temporary work image, after copying it back if `access` is kReadWrite. Returns 1.
ZrmResult PutWorkImage(int handle, ImageHandle work, Access access);

// Holds a prepared work image for a scope. When false, Handle() is the error code.
class [[nodiscard]] WorkImage {
 public:
  WorkImage(int handle, Access access);
  WorkImage(const WorkImage&) = delete;
  WorkImage& operator=(const WorkImage&) = delete;
  ~WorkImage();

  explicit operator bool() const { return m_record != nullptr; }
  ZrmResult Handle() const;
  tag_IMAGEREC& operator*() const { return *m_record; }
  tag_IMAGEREC* operator->() const { return m_record; }

  // Keeps what is done to the work image of a ROI from reaching the ROI's image.
  void DropChanges() { m_access = Access::kNoWriteBack; }

  // Leaves it to the caller to release a temporary work image, and returns its handle.
  [[nodiscard]] ImageHandle Release() {
    m_handle = 0;
    return m_work;
  }

 private:
  int m_handle;
  Access m_access;
  ZrmResult m_work;
  tag_IMAGEREC* m_record;
};

// The result of `core(record)` on the work image of an image or ROI handle; kErrBadHandle when
// there is none, kErrNoMemory when memory runs out. GetImageHandle gives the record's handle.
template <typename Core>
ZrmResult OnWorkImage(int handle, Access access, Core&& core) {
  const WorkImage work(handle, access);
  return work ? Guarded([&] { return core(*work); }) : work.Handle();
}

// The same for operations that take no ROI.
template <typename Core>
ZrmResult OnImage(ImageHandle image, Access access, Core&& core) {
  tag_IMAGEREC* record = PreparedRecord(image, access);
  return record ? Guarded([&] { return core(*record); }) : kErrBadHandle;
}

// The traced forms of the two.
template <typename Core>
ZrmResult WithWorkImage(const char* name, int handle, Access access, Core&& core) {
  return Traced(0, name, [&] { return OnWorkImage(handle, access, core); });
}

template <typename Core>
ZrmResult WithImage(const char* name, ImageHandle image, Access access, Core&& core) {
  return Traced(0, name, [&] { return OnImage(image, access, core); });
}

}  // namespace Ostrem
