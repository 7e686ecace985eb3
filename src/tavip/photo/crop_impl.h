// The rectangular modes of the Crop filter. Margins are pixels for each side of the page: positive
// ones add white and negative ones cut. Detected margins are the widths of the blank borders.
#pragma once

#include <tavip/framework/ostrem_page.h>
#include <tavip/photo/crop.h>

namespace Tavrenna::TavIp {

class CropImpl {
 public:
  explicit CropImpl(const Crop& filter) : m_Filter(filter) {}
  virtual ~CropImpl() = default;

  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) const;

 protected:
  using Image = std::unique_ptr<ITavIpImage>;

  [[noreturn]] void Fail() const;

  const Crop& m_Filter;

 private:
  // The page in the representation that the other three take.
  virtual ITavIpImage& GetPage(TavIpImage& image) const = 0;
  virtual ImageRECT GetImageMargins(ITavIpImage& page) const = 0;
  // Both give null when the page stays as it is.
  virtual Image CropImage(ITavIpImage& page, const ImageRECT& margins) const = 0;
  virtual Image CropImageAddMargins(ITavIpImage& page, const ImageRECT& add,
                                    ImageRECT& detected) const = 0;

  Image DoFixedCrop(ITavIpImage& page) const;
  Image DoDetectOnly(ITavIpImage& page, TavIpResult& result) const;
  Image DoAutoCrop(ITavIpImage& page, TavIpResult& result) const;
  Image DoCropMargins(ITavIpImage& page) const;

  ImageRECT GetMarginsFromFilterSettings(const ITavIpImage& page) const;
  Rectangle GetRectForFixedCrop(const ITavIpImage& page) const;
};

// For bitonal pages, through the kit.
class BinaryCropImpl final : public CropImpl {
 public:
  using CropImpl::CropImpl;

 private:
  ITavIpImage& GetPage(TavIpImage& image) const override;
  ImageRECT GetImageMargins(ITavIpImage& page) const override;
  Image CropImage(ITavIpImage& page, const ImageRECT& margins) const override;
  Image CropImageAddMargins(ITavIpImage& page, const ImageRECT& add,
                            ImageRECT& detected) const override;
};

// For all other pages, whose content is looked for in a bitonal copy.
class ColorCropImpl final : public CropImpl {
 public:
  using CropImpl::CropImpl;

 private:
  ITavIpImage& GetPage(TavIpImage& image) const override;
  ImageRECT GetImageMargins(ITavIpImage& page) const override;
  Image CropImage(ITavIpImage& page, const ImageRECT& margins) const override;
  Image CropImageAddMargins(ITavIpImage& page, const ImageRECT& add,
                            ImageRECT& detected) const override;
};

}  // namespace Tavrenna::TavIp
