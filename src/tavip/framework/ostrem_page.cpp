/*
 * Passes operations on image handles to the kit and ties the life of one handle to a wrapper
 * object. The plain operations forward to the kit's single instance, while cropping and margin
 * measuring call ZRM functions directly and hold the kit lock themselves. Each wrapper starts the
 * kit in its constructor and ends that use in Dispose, after its image has gone.
 */
#include <algorithm>
#include <cstdint>
#include <utility>

#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/framework/image.h>
#include <tavip/framework/ostrem_page.h>
#include <tavip/framework/trace.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::TavIp {
namespace {

using OstremLib = OstremPageWrapper::OstremLib;

TavIpLib::OstremLib& Kit() {
  return TavIpLib::OstremLib::Instance();
}

// Turns a size into edges: X 10 and Width 30 give a right edge of 40, a column that the kit
// includes.
TavIpLib::KitRect Edges(const Rectangle& area) {
  return {area.X, area.Y, static_cast<int>(area.GetRight()), static_cast<int>(area.GetBottom())};
}

ImageRECT Widened(const Ostrem::tag_MARGINS& margins) {
  return {margins.left, margins.top, margins.right, margins.bottom};
}

// What a change of the two margins does to one axis of an image.
struct CroppedAxis {
  // The sums are made in 64 bits so that extreme margins cannot overflow. For 100 pixels with
  // before 10 and after -20, length is 90 and old pixels 0 to 79 go to 10 to 89. With before -30
  // and after 5, length is 75 and pixels 30 to 99 go to 0 to 69.
  CroppedAxis(int oldLength, std::int64_t before, std::int64_t after)
      : length(oldLength + before + after),
        target(std::max<std::int64_t>(before, 0)),
        first(std::max<std::int64_t>(-before, 0)),
        last(oldLength - 1 + std::min<std::int64_t>(after, 0)) {}

  bool Fits() const { return length >= 1 && length <= Ostrem::kMaxImageSize; }
  // Can be false although the length fits: 100 pixels with before -120 and after 50 give length
  // 30, but first is 120 and last is 99.
  bool KeepsPixels() const { return first <= last; }

  std::int64_t length;
  std::int64_t target;  // Where the old pixels first to last go.
  std::int64_t first;
  std::int64_t last;
};

}  // namespace

void OstremLib::Init() {
  Kit().Initialize();
}

void OstremLib::Done() {
  Kit().Deinitialize();
}

void OstremLib::Lock() {
  Kit().Lock();
}

void OstremLib::Unlock() {
  Kit().Unlock();
}

int OstremLib::GetImageWidth(int handle) {
  return Kit().GetImageWidth(handle);
}

int OstremLib::GetImageHeight(int handle) {
  return Kit().GetImageHeight(handle);
}

int OstremLib::GetImageHorzDpi(int handle) {
  return Kit().GetImageHorzDpi(handle);
}

int OstremLib::GetImageVertDpi(int handle) {
  return Kit().GetImageVertDpi(handle);
}

int OstremLib::CreateNewImage(int width, int height, int xRes, int yRes) {
  return Kit().CreateNewImage(width, height, xRes, yRes);
}

void OstremLib::DestroyImage(int handle) {
  Kit().DestroyImage(handle);
}

int OstremLib::CopyImage(int handle) {
  return Kit().CopyImage(handle);
}

int OstremLib::CreateSubRegion(int handle, const Rectangle& area) {
  return Kit().CreateSubRegion(handle, Edges(area));
}

void OstremLib::DeleteSubRegion(int roi) {
  Kit().DeleteSubRegion(roi);
}

int OstremLib::ExtractArea(int handle, const Rectangle& area) {
  return Kit().ExtractArea(handle, Edges(area));
}

void OstremLib::PasteArea(int target, int source, Point corner) {
  Kit().PasteArea(target, source, corner.X, corner.Y);
}

int OstremLib::CropImage(int handle, const ImageRECT& change) {
  if (change == ImageRECT::Empty) return 0;

  const TavCommon::ScopedCriticalSection lock(TavIpLib::KitLock());
  const CroppedAxis x(GetImageWidth(handle), change.left, change.right);
  const CroppedAxis y(GetImageHeight(handle), change.top, change.bottom);
  // Checked before the kit creates anything; lengths that pass also fit the int parameters of
  // CreateNewImage.
  if (!x.Fits() || !y.Fits()) throw TavException();

  const int cropped =
      CreateNewImage(x.length, y.length, GetImageHorzDpi(handle), GetImageVertDpi(handle));
  // With no old pixel left, the paste would get a rectangle whose first edge lies past its last.
  if (!x.KeepsPixels() || !y.KeepsPixels()) return cropped;

  Ostrem::tag_RECT kept = Ostrem::MakeRect(x.first, y.first, x.last, y.last);
  if (Ostrem::ZRM_PasteArea(cropped, x.target, y.target, Ostrem::kOpCopy, handle, Ostrem::kAreaRect,
                            &kept) < 0) {
    // Nothing owns the new handle yet, so it would leak if the throw came first.
    DestroyImage(cropped);
    throw TavException();
  }
  return cropped;
}

ImageRECT OstremLib::GetImageMargins(int handle) {
  const TavCommon::ScopedCriticalSection lock(TavIpLib::KitLock());
  Ostrem::tag_MARGINS margins;
  if (Ostrem::ZRM_GetImageMargins(handle, &margins) < 0) throw TavException();
  return Widened(margins);
}

int OstremLib::CropImageAddMargins(int handle, const ImageRECT& add, ImageRECT& margins) {
  const TavCommon::ScopedCriticalSection lock(TavIpLib::KitLock());
  Ostrem::tag_MARGINS measured;
  // This kit call takes left, right, top, bottom, unlike the field order of ImageRECT. The code is
  // returned unchecked so that the caller can tell a blank page from other failures.
  const int result =
      Ostrem::ZRM_CropImageEx(handle, add.left, add.right, add.top, add.bottom, &measured);
  margins = Widened(measured);
  return result;
}

OstremPageWrapper::OstremPageWrapper(int handle) : m_pageHandle(handle) {
  OstremLib::Init();
  if (handle != 0) Trace("Ostrem page (id = {0}) was created.", handle);
}

int OstremPageWrapper::GetPageHandle() const {
  CheckNotDisposed(m_Disposed);
  return m_pageHandle;
}

ColorFormat OstremPageWrapper::GetColorFormat() const {
  // No handle is read here, so without this check a disposed page would still answer.
  CheckNotDisposed(m_Disposed);
  return ColorFormat::BlackWhite0;
}

void OstremPageWrapper::Dispose() {
  // The flag, not the handle, marks disposal, because an empty page with handle 0 has started the
  // kit too and must reach Done exactly once.
  if (std::exchange(m_Disposed, true)) return;
  if (m_pageHandle != 0) {
    Trace("Ostrem page (id = {0}) was destroyed.", m_pageHandle);
    try {
      OstremLib::DestroyImage(std::exchange(m_pageHandle, 0));
    } catch (const TavIpLib::Exception&) {
      // The handle names no image, so there is nothing to release; a destructor must not throw.
    }
  }
  OstremLib::Done();
}

}  // namespace Tavrenna::TavIp
