#pragma once

#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

// Evens out or replaces the colour of the paper, which it measures along the page's left and right
// edges. The result is an RGB page. A page wider than 26666 pixels fails. No regions and no
// results.
class BackgroundDropout final : public RegisteredFilter<BackgroundDropout> {
 public:
  static constexpr std::string_view ClassName = "BackgroundDropout";

  enum class BackgroundDropoutConversionMode {
    Smooth = 1,   // The paper takes its own most frequent colour.
    Dropout = 2,  // The paper takes NewBackgroundColor.
  };

  BackgroundDropout() : RegisteredFilter(Regions::kNone) {}

  BackgroundDropoutConversionMode GetConversionMode() const { return Locked(m_ConversionMode); }
  void SetConversionMode(BackgroundDropoutConversionMode value);
  // Its opacity has no effect.
  Color GetNewBackgroundColor() const { return Locked(m_NewBackgroundColor); }
  void SetNewBackgroundColor(Color value) { SetLocked(m_NewBackgroundColor, value); }
  // -20 to 20: from only the most frequent colour counting as paper, to every colour.
  int GetSensitivity() const { return Locked(m_Sensitivity); }
  void SetSensitivity(int value);

  static const PropertyTable<BackgroundDropout>& Properties();

 private:
  ColorFormat GetPreferredColorFormat(ColorFormat) const override { return ColorFormat::Rgb; }
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  BackgroundDropoutConversionMode m_ConversionMode = BackgroundDropoutConversionMode::Smooth;
  Color m_NewBackgroundColor = Color::White;
  int m_Sensitivity = 0;
};

}  // namespace Tavrenna::TavIp
