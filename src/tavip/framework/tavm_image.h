#pragma once

#include <memory>

#include <tavip/framework/representation.h>
#include <tavip/platform/imaging/tav_image.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna::TavIp {

// The page as a page of the page model: the form in which it arrives, and in which the grey and
// colour filters work.
class TavmImage final : public Representation {
 public:
  static constexpr ImageType kImageType = ImageType::kTavmImage;

  // Owns a new, empty page.
  TavmImage();
  // Owns `page`, which must not be null.
  explicit TavmImage(std::unique_ptr<TavImage> page);
  // Borrows `page`: keeps it locked and never changes it. It must outlive this object.
  explicit TavmImage(const TavImage& page);
  ~TavmImage() override { Dispose(); }

  // For the algorithm classes to read; valid for as long as this object holds the page.
  TavmPageStruct* GetTavmPageHandle() const;
  const TavImage& GetInternalImage() const;
  // The page for changing in place; a borrowed one is exchanged for a copy first.
  TavImage& GetWritableImage();

  std::unique_ptr<TavmImage> Clone() const;
  std::unique_ptr<TavmImage> Clone(const TavImaging::TavImageTransformer& transformer) const;
  // A new page that holds `area`, with `fill` where that reaches outside this one.
  std::unique_ptr<TavmImage> GetImageRegion(const Rectangle& area, Color fill) const;
  Bitmap GetBitmap() const { return GetInternalImage().GetBitmap(); }
  Bitmap GetBitmap(ColorFormat format) const { return GetInternalImage().GetBitmap(format); }

  std::unique_ptr<BaseZedaDriver> LoadSourceDriver() override;
  std::unique_ptr<BaseZedaDriver> LoadTargetDriver() override;
  // Gives an owned page away, so that a second call gets null; a borrowed one is cloned.
  std::unique_ptr<TavImage> ToTavImage() override;
  int GetWidth() const override { return GetInternalImage().GetWidth(); }
  int GetHeight() const override { return GetInternalImage().GetHeight(); }
  ColorFormat GetColorFormat() const override { return GetInternalImage().GetColorFormat(); }
  Rational GetXResolution() const override { return GetInternalImage().GetXResolution(); }
  Rational GetYResolution() const override { return GetInternalImage().GetYResolution(); }
  void Dispose() override;

  ImageType GetImageType() const override { return kImageType; }
  std::string_view GetClassName() const override { return "TavmImage"; }
  void TraceInformation() const override;

 private:
  void ReleasePage();
  void TracePage(std::string_view format) const;

  std::unique_ptr<TavImage> m_ownedImage;
  const TavImage* m_TavImage = nullptr;  // The owned page or the borrowed one.
  bool m_Disposed = false;
};

class TavmLib {
 public:
  static std::unique_ptr<TavmImage> ScaleImage(const TavmImage& image, double xScale,
                                               double yScale);
};

// Wraps the result of an algorithm class. No page, which means no change, gives null.
std::unique_ptr<TavmImage> TavmImageFromPage(TavmPagePtr page);

}  // namespace Tavrenna::TavIp
