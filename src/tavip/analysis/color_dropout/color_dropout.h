#pragma once

#include <tavip/analysis/color_dropout/color_map.h>
#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

// Replaces chosen colours, such as the printing of a form that would disturb recognition. The
// result is a BGR page; with an empty map the page passes unchanged. Failures are TavException. No
// regions and no results.
class ColorDropout final : public RegisteredFilter<ColorDropout> {
 public:
  static constexpr std::string_view ClassName = "ColorDropout";

  ColorDropout() : RegisteredFilter(Regions::kNone) {}
  // The copy has a map of its own.
  ColorDropout(const ColorDropout& other)
      : RegisteredFilter(other), m_ColorMap(other.GetColorMap()->Clone()) {}

  // Never null. Where spheres overlap, the one that was added first decides.
  std::shared_ptr<ColorMap> GetColorMap() const { return Locked(m_ColorMap); }
  void SetColorMap(std::shared_ptr<ColorMap> value);

  static const PropertyTable<ColorDropout>& Properties();

 private:
  bool CanProcessColorFormat(ColorFormat format) const override {
    return format == ColorFormat::Bgr;
  }
  ColorFormat GetPreferredColorFormat(ColorFormat) const override { return ColorFormat::Bgr; }
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  std::shared_ptr<ColorMap> m_ColorMap = std::make_shared<ColorMap>();
};

}  // namespace Tavrenna::TavIp
