// The bases of the filters that work on a kit image. A grey or colour page that reaches one of them
// is made bitonal first, at a fixed level; put a Threshold before it for a better page.
#pragma once

#include <tavip/framework/ostrem_filter.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

// Its typed Run is called under the kit lock.
template <typename Filter>
class BitonalFilter : public RegisteredFilter<Filter> {
 protected:
  using RegisteredFilter<Filter>::RegisteredFilter;

  // Owns the new image that a kit call returned; fails the filter when it returned none.
  std::unique_ptr<OstremImage> TakeKitImage(int kitResult) const {
    if (kitResult <= 0) this->Fail();
    return OstremImage::Adopt(kitResult);
  }

 private:
  bool CanProcessColorFormat(ColorFormat format) const final {
    return format == ColorFormat::BlackWhite0;
  }
  ColorFormat GetPreferredColorFormat(ColorFormat) const final { return ColorFormat::BlackWhite0; }
  ImageType GetUsedImageType() const final { return ImageType::kOstremImage; }
};

// A filter that is one kit operation in place, and so honours both kinds of region.
template <typename Filter>
class InPlaceBitonalFilter : public BitonalFilter<Filter> {
 protected:
  InPlaceBitonalFilter() : BitonalFilter<Filter>(TavIpFilter::Regions::kAny) {}

 private:
  // Calls the kit on the image or ROI `pageHandle` and returns the kit's result; a negative one
  // fails the filter. `image` tells the page's size and resolution.
  virtual int RunKit(const OstremImage& image, int pageHandle) const = 0;

  FilterOutput Run(OstremImage& image, TavIpResult& result, bool allowModify) final {
    const auto run = [this](const OstremImage& page, int pageHandle, TavIpResult&) {
      if (RunKit(page, pageHandle) < 0) this->Fail();
    };
    return OstremFilter(*this, run).Run(image, result, allowModify);
  }
};

}  // namespace Tavrenna::TavIp
