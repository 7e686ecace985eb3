#pragma once

#include <memory>
#include <string>

#include <tavip/framework/filter.h>
#include <tavip/platform/imaging/tav_image.h>

namespace Tavrenna::TavIp {

// The base of an application's own filters. A subclass supplies Clone and the three protected
// operations. It has no region and cannot be loaded from XML.
class CustomFilter : public TavIpFilter {
 public:
  std::string GetName() const final { return m_FilterName; }
  // Throws NotSupportedException, as SetRegion does.
  std::shared_ptr<TavIpRegion> GetRegion() const final;

 protected:
  explicit CustomFilter(std::string name);

  // Returns the processed page, or null to let the page pass unchanged. With `allowModify` the
  // filter may work in `image` itself, which is never the page that the application passed in,
  // and then returns image.Clone(). It runs under the lock that most grey and colour filters share,
  // so it must not wait for another thread that runs filters. What it throws reaches the caller.
  virtual std::unique_ptr<TavImage> ProcessImage(TavImage& image, TavIpResult& result,
                                                 bool allowModify) = 0;
  virtual bool CanProcessImageFormat(ColorFormat format) const = 0;
  // The format to which a page is converted when its own cannot be processed.
  virtual ColorFormat GetPreferredImageFormat(ColorFormat format) const = 0;

 private:
  bool CanProcessColorFormat(ColorFormat format) const final;
  ColorFormat GetPreferredColorFormat(ColorFormat format) const final;
  ImageType GetUsedImageType() const final { return ImageType::kTavmImage; }
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) final;

  std::string m_FilterName;
};

}  // namespace Tavrenna::TavIp
