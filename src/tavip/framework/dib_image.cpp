/*
 * Holds a device-independent bitmap in a global memory block and connects it to the drivers.
 * DibLib reads values from the bitmap's header, DibPageWrapper owns the handle until Dispose, and
 * DibImage owns the wrapper. A source driver gets the handle through a tag; a target driver calls
 * back at the end of a zone, and the callback puts the delivered bitmap in place of the image's
 * page.
 */
#include <tavip/framework/dib_image.h>
#include <tavip/framework/trace.h>
#include <tavip/platform/drivers/zeda_driver.h>
#include <tavip/platform/imaging/tav_image.h>
#include <tavip/platform/page/resolution.h>
#include <tavip/platform/system/dib.h>

namespace Tavrenna::TavIp {
namespace {

using DibLib = DibPageWrapper::DibLib;

// The getters below all come through here, so each call locks the block and reads the header
// afresh.
BITMAPINFOHEADER HeaderOf(GlobalHandle dib) {
  const auto header = ReadDibHeader(LockedGlobal(dib).Bytes());
  if (!header) throw TavException("The handle names no DIB.");
  return *header;
}

// The block is given up only once its new owner exists.
std::unique_ptr<DibPageWrapper> Wrap(GlobalBlock dib) {
  auto page = std::make_unique<DibPageWrapper>(dib.Handle());
  static_cast<void>(dib.Release());
  return page;
}

}  // namespace

int DibLib::GetImageWidth(GlobalHandle dib) {
  return HeaderOf(dib).biWidth;
}

int DibLib::GetImageHeight(GlobalHandle dib) {
  return HeaderOf(dib).biHeight;
}

// In a DIB biPlanes is 1 and biBitCount covers the whole pixel, so a 24-bit page reports one
// sample of 24 bits.
int DibLib::GetImageSamplesPerPixel(GlobalHandle dib) {
  return HeaderOf(dib).biPlanes;
}

int DibLib::GetImageBitsPerSample(GlobalHandle dib) {
  return HeaderOf(dib).biBitCount;
}

int DibLib::GetImageHorzDpi(GlobalHandle dib) {
  // The header counts per metre: 11,811 pixels per metre are about 300 dots per inch.
  return DpiOfPixelsPerMetre(HeaderOf(dib).biXPelsPerMeter);
}

int DibLib::GetImageVertDpi(GlobalHandle dib) {
  return DpiOfPixelsPerMetre(HeaderOf(dib).biYPelsPerMeter);
}

GlobalHandle DibLib::CloneDibImage(GlobalHandle dib) {
  // A page without a bitmap thus clones to another one without.
  if (dib == 0) return 0;
  GlobalBlock copy = GlobalBlock::CopyOf(LockedGlobal(dib).Bytes());
  if (!copy) throw TavException("There is not enough memory to copy the DIB.");
  return copy.Release();
}

DibPageWrapper::DibPageWrapper(GlobalHandle dib) : m_pageHandle(dib) {
  // Runs for a null handle too, as Done does in Dispose, so the two calls stay paired.
  DibLib::Init();
  if (dib != 0) Trace("Dib page (id = {0}) was created.", dib);
}

GlobalHandle DibPageWrapper::GetPageHandle() const {
  CheckNotDisposed(m_Disposed);
  return m_pageHandle;
}

TavPhotometric DibPageWrapper::GetPhotometric() const {
  CheckNotDisposed(m_Disposed);
  return TavPhotometric::White1;
}

std::unique_ptr<DibPageWrapper> DibPageWrapper::Clone() const {
  Trace("Dib page (id = {0}) was cloned.", GetPageHandle());
  return Wrap(GlobalBlock(DibLib::CloneDibImage(m_pageHandle)));
}

void DibPageWrapper::Dispose() {
  // The flag is set first, so a second call returns here and neither frees the block nor calls
  // Done again.
  if (std::exchange(m_Disposed, true)) return;
  if (m_pageHandle != 0) {
    Trace("Dib page (id = {0}) was destroyed.", m_pageHandle);
    DibLib::FreeDibImage(std::exchange(m_pageHandle, 0));
  }
  DibLib::Done();
}

// A null argument becomes an empty wrapper, because GetDibPage takes a null m_DibPage to mean that
// the image was disposed.
DibImage::DibImage(std::unique_ptr<DibPageWrapper> page)
    : m_DibPage(page ? std::move(page) : std::make_unique<DibPageWrapper>()) {}

DibPageWrapper& DibImage::GetDibPage() const {
  CheckNotDisposed(!m_DibPage);
  return *m_DibPage;
}

std::unique_ptr<DibImage> DibImage::Clone() const {
  return std::make_unique<DibImage>(GetDibPage().Clone());
}

std::unique_ptr<BaseZedaDriver> DibImage::LoadSourceDriver() {
  auto driver = LoadDriver(kDibSourceDriver);
  driver->SetTag(TagIntPtr(DRVTAG_SOURCE_DIB, GetDibPageHandle()));
  return driver;
}

std::unique_ptr<BaseZedaDriver> DibImage::LoadTargetDriver() {
  CheckNotDisposed(!m_DibPage);
  auto driver = LoadDriver(kDibTargetDriver);
  driver->SetTag(TagIntPtr(DRVTAG_CLIPBOARD_OWNER, 0));
  // The callback gets a raw pointer to this image, which must therefore still exist when the zone
  // ends.
  CallAtEndOfZone(*driver, EZoneCallbackDib, this);
  return driver;
}

void DibImage::EZoneCallbackDib(TavdContext* context, TavdParam image) {
  Trace("EZoneCallbackDib was called.");
  GlobalHandle dib = 0;
  context->Send(DRVMSG_GET_LONG_TAG, DRVTAG_RESULT_DIB, ToParam(&dib));
  // `dib` stays 0 when the driver delivers nothing, and the image then keeps the page it has.
  if (dib != 0) FromParam<DibImage>(image)->SetDibPage(Wrap(GlobalBlock(dib)));
}

std::unique_ptr<TavImage> DibImage::ToTavImage() {
  throw NotSupportedException();
}

ColorFormat DibImage::GetColorFormat() const {
  const DibPageWrapper& page = GetDibPage();
  return {page.GetSamplesPerPixel(), page.GetBitsPerSample(), page.GetPhotometric()};
}

void DibImage::TraceInformation() const {
  Trace("Dib image (id = {0}):", GetDibPageHandle());
  TraceImageValues(*this);
}

}  // namespace Tavrenna::TavIp
