#pragma once

#include <tavip/framework/registered_filter.h>
#include <tavip/platform/imaging/transformer.h>

// The header has to name its own obsolete types.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

enum class ThresholdOutput { Binary = 0, Grayscale = 1 };

// Turns a colour or grey page into a bitonal or an 8-bit grey one. A page that is that already
// passes unchanged. No regions and no results.
class Threshold final : public RegisteredFilter<Threshold> {
 public:
  static constexpr std::string_view ClassName = "Threshold";

  // clang-format off
  enum class [[deprecated("Use Tavrenna::TavImaging::ThresholdMode instead.")]]
      ThresholdQuality { Fast = 0, Good = 1 };
  enum class [[deprecated("Use Tavrenna::TavImaging::ThresholdAlgorithm instead.")]]
      ThresholdFeatures { None = 0, Text = 1, Barcode = 2, Image = 4 };
  // clang-format on

  Threshold() : RegisteredFilter(Regions::kNone) {}

  // These two are kept and saved, and have no effect.
  ThresholdQuality GetQuality() const { return Locked(m_Quality); }
  void SetQuality(ThresholdQuality value);
  ThresholdFeatures GetFeatures() const { return Locked(m_Features); }
  void SetFeatures(ThresholdFeatures value) { SetLocked(m_Features, value); }

  TavImaging::ThresholdMode GetMode() const { return Locked(m_Mode); }
  void SetMode(TavImaging::ThresholdMode value);
  // With None a page is not made bitonal at all.
  TavImaging::ThresholdAlgorithm GetAlgorithm() const { return Locked(m_Algorithm); }
  void SetAlgorithm(TavImaging::ThresholdAlgorithm value) { SetLocked(m_Algorithm, value); }
  ThresholdOutput GetOutput() const { return Locked(m_Output); }
  void SetOutput(ThresholdOutput value);

  // 0 to 100; higher gives a whiter page.
  int GetBrightness() const { return Locked(m_Brightness); }
  void SetBrightness(int value);
  // 0 to 100; higher picks up fainter marks.
  int GetContrast() const { return Locked(m_Contrast); }
  void SetContrast(int value);
  // Renders shades as patterns of dots.
  bool GetDither() const { return Locked(m_Dither); }
  void SetDither(bool value) { SetLocked(m_Dither, value); }

  static const PropertyTable<Threshold>& Properties();

 private:
  ColorFormat GetPreferredColorFormat(ColorFormat format) const override;
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  ThresholdQuality m_Quality = ThresholdQuality::Good;
  ThresholdFeatures m_Features = ThresholdFeatures::Text;
  TavImaging::ThresholdMode m_Mode = TavImaging::ThresholdMode::Good;
  TavImaging::ThresholdAlgorithm m_Algorithm = TavImaging::ThresholdAlgorithm::Text;
  ThresholdOutput m_Output = ThresholdOutput::Binary;
  int m_Brightness = 50;
  int m_Contrast = 50;
  bool m_Dither = false;
};

TAVIP_FLAG_OPERATORS(Threshold::ThresholdFeatures)

}  // namespace Tavrenna::TavIp

#pragma GCC diagnostic pop
