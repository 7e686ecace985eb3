#pragma once

#include <memory>

#include <tavip/platform/imaging/color_format.h>
#include <tavip/platform/imaging/rational.h>

namespace Tavrenna {
class BaseZedaDriver;
class TavImage;
}  // namespace Tavrenna

namespace Tavrenna::TavIp {

// The forms in which a filter can ask for a page.
enum class ImageType { kTavmImage, kOstremImage, kDibImage };

// One page in one representation. After Dispose every other member throws TavException.
class ITavIpImage {
 public:
  ITavIpImage() = default;
  ITavIpImage(const ITavIpImage&) = delete;
  ITavIpImage& operator=(const ITavIpImage&) = delete;
  virtual ~ITavIpImage() = default;

  // A driver that delivers this page, and one that writes a page into this image. Neither may
  // outlive the image.
  virtual std::unique_ptr<BaseZedaDriver> LoadSourceDriver() = 0;
  virtual std::unique_ptr<BaseZedaDriver> LoadTargetDriver() = 0;
  virtual std::unique_ptr<TavImage> ToTavImage() = 0;

  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  int GetSamplesPerPixel() const { return GetColorFormat().SamplesPerPixel; }
  int GetBitsPerSample() const { return GetColorFormat().BitsPerSample; }
  TavPhotometric GetPhotometric() const { return GetColorFormat().Photometric; }
  virtual ColorFormat GetColorFormat() const = 0;
  virtual Rational GetXResolution() const = 0;
  virtual Rational GetYResolution() const = 0;

  // Releases the page before the destructor would.
  virtual void Dispose() = 0;
};

// Lends an image to code that must not dispose of it. The inner image has to outlive the wrapper.
class TavIpImageWrapper : public ITavIpImage {
 public:
  explicit TavIpImageWrapper(ITavIpImage& image) : m_image(&image) {}

  std::unique_ptr<BaseZedaDriver> LoadSourceDriver() override;
  std::unique_ptr<BaseZedaDriver> LoadTargetDriver() override;
  std::unique_ptr<TavImage> ToTavImage() override;
  int GetWidth() const override { return GetInternalImage().GetWidth(); }
  int GetHeight() const override { return GetInternalImage().GetHeight(); }
  ColorFormat GetColorFormat() const override { return GetInternalImage().GetColorFormat(); }
  Rational GetXResolution() const override { return GetInternalImage().GetXResolution(); }
  Rational GetYResolution() const override { return GetInternalImage().GetYResolution(); }
  void Dispose() override { m_image = nullptr; }

  ITavIpImage& GetInternalImage() const;

 private:
  ITavIpImage* m_image;
};

// Throws the TavException of a disposed object when `disposed` is set.
void CheckNotDisposed(bool disposed);

}  // namespace Tavrenna::TavIp
