/*
 * Keeps a bitonal page as a kit image and moves it in and out of driver pipes. New handles from
 * copying and extracting go through Adopt, so that they get an owner at once. CreateROI and
 * ExtractArea clip their area with ValidateRegion before the kit sees it. A target driver fills
 * the object only later, through EZoneCallbackOstrem.
 */
#include <algorithm>
#include <utility>

#include <tavip/framework/bridge/ostrem_drivers.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/strings.h>
#include <tavip/framework/trace.h>
#include <tavip/platform/drivers/zeda_driver.h>
#include <tavip/platform/imaging/tav_image.h>
#include <tavip/platform/runtime/scope_exit.h>

namespace Tavrenna::TavIp {
namespace {

using OstremLib = OstremPageWrapper::OstremLib;

}  // namespace

OstremImage::OstremImage(int handle) : m_ostremPage(std::make_unique<OstremPageWrapper>(handle)) {}

std::unique_ptr<OstremImage> OstremImage::Adopt(int handle) {
  // Covers a throw from the allocation or from starting the kit, when no wrapper owns the handle
  // yet. Dismiss has to follow once the image exists, or the handle would be destroyed twice.
  ScopeExit destroy([handle] { OstremPageWrapper{handle}.Dispose(); });
  auto image = std::make_unique<OstremImage>(handle);
  destroy.Dismiss();
  return image;
}

OstremPageWrapper& OstremImage::GetOstremPage() const {
  CheckNotDisposed(!m_ostremPage);
  return *m_ostremPage;
}

std::unique_ptr<OstremImage> OstremImage::Clone() const {
  return Adopt(OstremLib::CopyImage(GetOstremPageHandle()));
}

Rectangle OstremImage::RectangleOf(const TavIpRegion& region) const {
  return region.GetRectangle(GetXResolution(), GetYResolution());
}

std::optional<Rectangle> OstremImage::ValidateRegion(const Rectangle& area) const {
  const Rectangle onPage = TavIpRegion::Intersect(area, {0, 0, GetWidth(), GetHeight()});
  if (onPage == Rectangle::Empty) return std::nullopt;
  // The kit counts X + Width and Y + Height in, so those edges stop at the page's last column and
  // row. The kit holds no area 0 wide or high, so one on the last column or row alone keeps 1: the
  // kit clips what lies past the page and never reads or writes it.
  const auto inside = [](int offset, int length, int pageLength) {
    // On a page 100 wide, X 90 and Width 20 first become 90 and 10; then min(10, max(1, 9)) gives
    // 9, so the edge is column 99. X 99 and Width 1 give min(1, max(1, 0)), which stays 1.
    return std::min(length, std::max(1, pageLength - 1 - offset));
  };
  return Rectangle{onPage.X, onPage.Y, inside(onPage.X, onPage.Width, GetWidth()),
                   inside(onPage.Y, onPage.Height, GetHeight())};
}

std::unique_ptr<OstremImageROI> OstremImage::CreateROI(const Rectangle& area) {
  // Clipping twice changes nothing, so an area that ValidateRegion has already returned may be
  // passed in.
  const std::optional<Rectangle> clipped = ValidateRegion(area);
  return clipped ? std::make_unique<OstremImageROI>(*this, *clipped) : nullptr;
}

std::unique_ptr<OstremImageROI> OstremImage::CreateROI(const TavIpRegion& region) {
  return CreateROI(RectangleOf(region));
}

std::unique_ptr<OstremImage> OstremImage::ExtractArea(const Rectangle& area) const {
  const std::optional<Rectangle> clipped = ValidateRegion(area);
  if (!clipped) return nullptr;
  return Adopt(OstremLib::ExtractArea(GetOstremPageHandle(), *clipped));
}

std::unique_ptr<OstremImage> OstremImage::ExtractArea(const TavIpRegion& region) const {
  return ExtractArea(RectangleOf(region));
}

void OstremImage::PasteArea(const OstremImage& source, int x, int y) {
  OstremLib::PasteArea(GetOstremPageHandle(), source.GetOstremPageHandle(), {x, y});
}

void OstremImage::PasteArea(const OstremImage& source, const TavIpDistance& x,
                            const TavIpDistance& y) {
  PasteArea(source, x.ToPixels(source.GetXResolution()), y.ToPixels(source.GetYResolution()));
}

std::unique_ptr<BaseZedaDriver> OstremImage::LoadSourceDriver() {
  return LoadDriver(FromOstremDriver, GetOstremPageHandle());
}

std::unique_ptr<BaseZedaDriver> OstremImage::LoadTargetDriver() {
  // An empty page with handle 0 is accepted as a target; only a disposed image is refused.
  CheckNotDisposed(!m_ostremPage);
  auto driver = LoadDriver(ToOstremDriver);
  // The callback gets a bare pointer to this object, which is why the driver may not outlive it.
  CallAtEndOfZone(*driver, EZoneCallbackOstrem, this);
  return driver;
}

void OstremImage::EZoneCallbackOstrem(TavdContext* context, TavdParam image) {
  std::int32_t handle = 0;
  context->Send(DRVMSG_GET_LONG_TAG, DRVTAG_OSTREM_IMAGE, ToParam(&handle));
  // With no image delivered the present page stays; otherwise a new wrapper takes the handle over
  // and the old page is released.
  if (handle == 0) return;
  FromParam<OstremImage>(image)->SetOstremPage(std::make_unique<OstremPageWrapper>(handle));
}

std::unique_ptr<TavImage> OstremImage::ToTavImage() {
  throw NotSupportedException();
}

void OstremImage::TraceInformation() const {
  Trace("Ostrem image (id = {0}):", GetOstremPageHandle());
  TraceImageValues(*this);
}

OstremImageROI::OstremImageROI(OstremImage& image, const Rectangle& area)
    : m_PageHandle(OstremLib::CreateSubRegion(image.GetOstremPageHandle(), area)) {
  Trace("Ostrem page region (id = {0}) was created.", m_PageHandle);
  // Throwing from the constructor skips the destructor, so a negative handle never reaches
  // DeleteSubRegion.
  if (m_PageHandle < 0) throw TavException(Message("CannotCreateROI"));
}

int OstremImageROI::GetPageHandle() const {
  CheckNotDisposed(m_PageHandle == 0);
  return m_PageHandle;
}

void OstremImageROI::Dispose() {
  if (m_PageHandle == 0) return;
  Trace("Ostrem page region (id = {0}) was deleted.", m_PageHandle);
  // The handle is cleared before the kit is called, so a later Dispose, such as the destructor's,
  // does nothing.
  OstremLib::DeleteSubRegion(std::exchange(m_PageHandle, 0));
}

}  // namespace Tavrenna::TavIp
