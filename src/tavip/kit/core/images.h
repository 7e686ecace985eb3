// Making, copying, changing and deleting images. Nothing here throws.
//
// An argument called `image` takes only an image handle; one called `handle` takes a ROI handle as
// well. Either gives kErrBadHandle when it names nothing. A function that makes an image returns
// its handle, which the caller must delete, or kErrBadArgument for a size outside 1..32767,
// kErrNoImageSlot or kErrNoMemory.
#pragma once

#include <utility>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Registers a copy of `record`, after rounding its strides up to even. The image is white, unless
// the record brings pixels: these must come from MemAlloc, and on success the image owns them.
// A resolution or format code of 0 becomes the default, and the flags are cleared.
ZrmResult AddImageRecord(tag_IMAGEREC& record);
ZrmResult NewImage(tag_IMAGEREC* record);

// White images with the default resolution and format. The placeholder is 1 x 1.
ZrmResult NewBlankImage(int width, int height);
ZrmResult NewPlaceholderImage();
ZrmResult NewImageLike(ImageHandle image);

// A new image with the same size, resolution, format code and pixels.
ZrmResult CloneImageRecord(const tag_IMAGEREC& source);
ZrmResult CloneImage(ImageHandle image);
ZrmResult DuplicateImage(int handle);

// A duplicate of `temporary`, which is then deleted if `deleteTemporary`.
ZrmResult MakeResultImage(int temporary, bool deleteTemporary);

// A new image of the rectangle's pixels, white where it reaches outside.
ZrmResult NewImageFromRect(ImageHandle image, const tag_RECT& rect);

// Releases an image and its ROIs. A protected image stays, and that counts as success.
// The record must be the registry's own, not a copy.
ZrmResult DeleteImage(ImageHandle image);
ZrmResult FreeImage(ImageHandle image);
ZrmResult FreeImageRecord(tag_IMAGEREC& record);

// Replaces all of an image's record but its buffers. A change of size or stride gives it a new
// buffer, which is BLACK until the caller fills it. kErrBadArgument for an impossible geometry.
ZrmResult ChangeImage(ImageHandle image, const tag_IMAGEREC* record);
ZrmResult StoreImageRecord(ImageHandle image, const tag_IMAGEREC& record);

// Copies the record and returns `handle`. For a ROI it returns 0 and the record of the ROI's image
// with the ROI's width, height and unrounded stride: a description, not a way to its pixels.
ZrmResult QueryImageRecord(int handle, tag_IMAGEREC* record);
ZrmResult FetchImageRecord(int handle, tag_IMAGEREC& record);

// Gives `target` the size, resolution and pixels of `source`. A rectangular ROI cannot change its
// size, so as a target it is left as it is.
ZrmResult CopyImage(int target, int source);

// Copies the pixel buffer, as far as it fits. A target that differs in stride but not in rotated
// stride first takes over the source's whole description.
ZrmResult CopyRecordBits(tag_IMAGEREC& target, const tag_IMAGEREC& source);

// Checks the handle. For reading or writing it also makes sure that there are pixels, expanding
// the run-coded copy if need be; writing drops that copy.
bool PrepareImageBits(ImageHandle image, Access access);

// The record after PrepareImageBits, or null when that fails or leaves it without pixels.
tag_IMAGEREC* PreparedRecord(ImageHandle image, Access access = Access::kRead);

// Owns a temporary image and frees it when the scope is left:
//
//   ScopedImage copy(CloneImageRecord(page));
//   if (!copy) return copy.Handle();  // the error code
//   Smudge(*copy);
//   return copy.Release();            // only if the caller is to have it
class [[nodiscard]] ScopedImage {
 public:
  ScopedImage() = default;
  explicit ScopedImage(ZrmResult handleOrError) : m_handle(handleOrError) {}
  ScopedImage(ScopedImage&& other) noexcept : m_handle(other.Release()) {}
  ScopedImage& operator=(ScopedImage other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
  }
  ~ScopedImage() { FreeImage(m_handle); }

  explicit operator bool() const { return m_handle > 0; }
  ZrmResult Handle() const { return m_handle; }
  [[nodiscard]] ZrmResult Release() { return std::exchange(m_handle, 0); }

  // Each use looks the handle up: bind a reference before a loop.
  tag_IMAGEREC& operator*() const { return *GetImageRecord(m_handle); }
  tag_IMAGEREC* operator->() const { return GetImageRecord(m_handle); }

 private:
  ZrmResult m_handle = 0;
};

}  // namespace Ostrem
