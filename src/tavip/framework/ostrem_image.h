#pragma once

#include <memory>
#include <optional>

#include <tavip/framework/ostrem_page.h>
#include <tavip/framework/region.h>
#include <tavip/framework/representation.h>

namespace Tavrenna::TavIp {

class OstremImageROI;

// The page as an image of the imaging kit, on which the bitonal filters work.
class OstremImage final : public Representation {
 public:
  static constexpr ImageType kImageType = ImageType::kOstremImage;

  // Takes the kit image over. Without one it is empty until a pipe fills it.
  explicit OstremImage(int handle = 0);
  // A new object that owns the kit image, which is destroyed if there is no memory for one.
  static std::unique_ptr<OstremImage> Adopt(int handle);

  OstremPageWrapper& GetOstremPage() const;
  // Releases the present page. A disposed image is usable again afterwards.
  void SetOstremPage(std::unique_ptr<OstremPageWrapper> page) { m_ostremPage = std::move(page); }
  int GetOstremPageHandle() const { return GetOstremPage().GetPageHandle(); }

  std::unique_ptr<OstremImage> Clone() const;

  // The region in pixels of this page.
  Rectangle RectangleOf(const TavIpRegion& region) const;
  // The part of the area on the page, cut so that its column X + Width and its row Y + Height,
  // which the kit counts as part of it, are at most the page's last column and row; an area on the
  // last column or row alone stays 1 wide or high, since the kit holds no area 0 wide. Nothing
  // when the area misses the page.
  std::optional<Rectangle> ValidateRegion(const Rectangle& area) const;

  // Of the clipped area; null when it misses the page. A ROI must not outlive this image.
  std::unique_ptr<OstremImageROI> CreateROI(const Rectangle& area);
  std::unique_ptr<OstremImageROI> CreateROI(const TavIpRegion& region);
  std::unique_ptr<OstremImage> ExtractArea(const Rectangle& area) const;
  std::unique_ptr<OstremImage> ExtractArea(const TavIpRegion& region) const;

  // Copies the whole source onto this page. Distances count at the source's resolution.
  void PasteArea(const OstremImage& source, int x, int y);
  void PasteArea(const OstremImage& source, const TavIpDistance& x, const TavIpDistance& y);

  std::unique_ptr<BaseZedaDriver> LoadSourceDriver() override;
  std::unique_ptr<BaseZedaDriver> LoadTargetDriver() override;
  // Throws NotSupportedException; TavIpImage converts.
  std::unique_ptr<TavImage> ToTavImage() override;
  int GetWidth() const override { return GetOstremPage().GetWidth(); }
  int GetHeight() const override { return GetOstremPage().GetHeight(); }
  ColorFormat GetColorFormat() const override { return GetOstremPage().GetColorFormat(); }
  Rational GetXResolution() const override { return GetOstremPage().GetXResolution(); }
  Rational GetYResolution() const override { return GetOstremPage().GetYResolution(); }
  void Dispose() override { m_ostremPage.reset(); }

  ImageType GetImageType() const override { return kImageType; }
  std::string_view GetClassName() const override { return "OstremImage"; }
  void TraceInformation() const override;

 private:
  static void EZoneCallbackOstrem(TavdContext* context, TavdParam image);

  std::unique_ptr<OstremPageWrapper> m_ostremPage;
};

// Owns a kit ROI: a handle through which a kit operation touches only a part of an image.
class OstremImageROI {
 public:
  OstremImageROI(OstremImage& image, const Rectangle& area);
  OstremImageROI(const OstremImageROI&) = delete;
  OstremImageROI& operator=(const OstremImageROI&) = delete;
  ~OstremImageROI() { Dispose(); }

  int GetPageHandle() const;
  void Dispose();

 private:
  int m_PageHandle;  // 0 once disposed.
};

}  // namespace Tavrenna::TavIp
