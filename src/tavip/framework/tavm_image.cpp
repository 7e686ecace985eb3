#include <tavip/framework/tavm_image.h>
#include <tavip/framework/trace.h>
#include <tavip/platform/drivers/zeda_driver.h>
#include <tavip/platform/imaging/page_wrapper.h>
#include <tavip/platform/imaging/transformer.h>

namespace Tavrenna::TavIp {

TavmImage::TavmImage() : TavmImage(std::make_unique<TavImage>()) {
  TracePage("Tavm page (id = {0}) was created.");
}

TavmImage::TavmImage(std::unique_ptr<TavImage> page)
    : m_ownedImage(std::move(page)), m_TavImage(m_ownedImage.get()) {
  if (!m_TavImage) throw ArgumentNullException("page");
}

TavmImage::TavmImage(const TavImage& page) : m_TavImage(&page) {
  page.Lock();
  TracePage("Tavm page (id = {0}) was locked.");
}

TavmPageStruct* TavmImage::GetTavmPageHandle() const {
  const TavImage& image = GetInternalImage();
  TavmPageStruct* const page = image.Lock();
  image.Unlock();
  return page;
}

const TavImage& TavmImage::GetInternalImage() const {
  CheckNotDisposed(!m_TavImage);
  return *m_TavImage;
}

TavImage& TavmImage::GetWritableImage() {
  if (!m_ownedImage) {
    std::unique_ptr<TavImage> copy = GetInternalImage().Clone();
    ReleasePage();
    m_ownedImage = std::move(copy);
    m_TavImage = m_ownedImage.get();
  }
  return *m_ownedImage;
}

std::unique_ptr<TavmImage> TavmImage::Clone() const {
  return std::make_unique<TavmImage>(GetInternalImage().Clone());
}

std::unique_ptr<TavmImage> TavmImage::Clone(
    const TavImaging::TavImageTransformer& transformer) const {
  return std::make_unique<TavmImage>(GetInternalImage().Clone(transformer));
}

std::unique_ptr<TavmImage> TavmImage::GetImageRegion(const Rectangle& area, Color fill) const {
  TavmPageWrapper cropped = TavmPageWrapper(GetTavmPageHandle()).Crop(area, fill);
  return TavmImageFromPage(TavmPagePtr(cropped.Detach()));
}

std::unique_ptr<BaseZedaDriver> TavmImage::LoadSourceDriver() {
  auto driver = LoadDriver(kPageSourceDriver, ToParam(GetTavmPageHandle()));
  driver->SetTag(TagInt(DRVTAG_FREE_PAGE, 0));
  return driver;
}

std::unique_ptr<BaseZedaDriver> TavmImage::LoadTargetDriver() {
  GetWritableImage();
  return LoadDriver(kPageTargetDriver, ToParam(GetTavmPageHandle()));
}

std::unique_ptr<TavImage> TavmImage::ToTavImage() {
  CheckNotDisposed(m_Disposed);
  if (m_TavImage && !m_ownedImage) return m_TavImage->Clone();
  m_TavImage = nullptr;
  return std::move(m_ownedImage);
}

void TavmImage::Dispose() {
  if (m_TavImage) ReleasePage();
  m_Disposed = true;
}

void TavmImage::TraceInformation() const {
  TracePage("Tavm image (id = {0}):");
  TraceImageValues(*this);
}

void TavmImage::ReleasePage() {
  if (m_ownedImage) {
    TracePage("Tavm page (id = {0}) was destroyed.");
    m_ownedImage.reset();
  } else {
    TracePage("Tavm page (id = {0}) was unlocked.");
    m_TavImage->Unlock();
  }
  m_TavImage = nullptr;
}

void TavmImage::TracePage(std::string_view format) const {
  if (IsTracing()) Trace(format, ToParam(GetTavmPageHandle()));
}

std::unique_ptr<TavmImage> TavmLib::ScaleImage(const TavmImage& image, double xScale,
                                               double yScale) {
  TavImaging::TavImageTransformer transformer;
  transformer.SetScale({Rational(xScale), Rational(yScale)});
  return image.Clone(transformer);
}

std::unique_ptr<TavmImage> TavmImageFromPage(TavmPagePtr page) {
  if (!page) return nullptr;
  return std::make_unique<TavmImage>(std::make_unique<TavImage>(std::move(page)));
}

}  // namespace Tavrenna::TavIp
