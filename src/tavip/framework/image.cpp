/*
 * Lends an image out by sending calls on to it through GetInternalImage, which throws once Dispose
 * has cleared the pointer; the lent image itself is never released here. CheckNotDisposed is the
 * test that other image classes share.
 */
#include <tavip/framework/image.h>
#include <tavip/framework/strings.h>
#include <tavip/platform/drivers/zeda_driver.h>
#include <tavip/platform/imaging/tav_image.h>

namespace Tavrenna::TavIp {

std::unique_ptr<BaseZedaDriver> TavIpImageWrapper::LoadSourceDriver() {
  return GetInternalImage().LoadSourceDriver();
}

std::unique_ptr<BaseZedaDriver> TavIpImageWrapper::LoadTargetDriver() {
  return GetInternalImage().LoadTargetDriver();
}

std::unique_ptr<TavImage> TavIpImageWrapper::ToTavImage() {
  return GetInternalImage().ToTavImage();
}

ITavIpImage& TavIpImageWrapper::GetInternalImage() const {
  CheckNotDisposed(!m_image);
  return *m_image;
}

void CheckNotDisposed(bool disposed) {
  if (disposed) throw TavException(Message("ObjectWasDisposed"));
}

}  // namespace Tavrenna::TavIp
