#pragma once

#include <tavip/framework/registered_filter.h>
#include <tavip/platform/imaging/transformer.h>

// The header has to name its own obsolete types.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

// Keeps a page in colour only if it carries colour, and makes every other page bitonal. Grey and
// bitonal pages are not measured. A colour page with a side of 32768 pixels or more that would have
// to be made bitonal fails. No regions.
//
// Results:
//   "ColorAmount" or "ColorRatio"  int   The percentage that DetectType names.
//   "Color"                        bool  Whether the page was kept in colour.
class ColorAutoDetection final : public RegisteredFilter<ColorAutoDetection> {
 public:
  static constexpr std::string_view ClassName = "ColorAutoDetection";

  enum class DetectTypes {
    Amount = 1,  // Coloured pixels among all pixels.
    Ratio = 2,   // Coloured pixels among those that are not paper.
  };
  // clang-format off
  enum class [[deprecated("Use TavImaging::ThresholdMode instead.")]]
      ThresholdQuality { Fast = 0, Good = 1 };
  enum class [[deprecated("Use TavImaging::ThresholdType instead.")]]
      ThresholdFeatures { None = 0, Text = 1, Barcode = 2, Image = 4 };
  // clang-format on

  ColorAutoDetection() : RegisteredFilter(Regions::kNone) {}

  DetectTypes GetDetectType() const { return Locked(m_DetectType); }
  void SetDetectType(DetectTypes value);
  // 0 to 100: the percentage from which a page counts as colour.
  int GetThreshold() const { return Locked(m_Threshold); }
  void SetThreshold(int value);
  // Keeps tinted or dark paper from counting as colour.
  bool GetIgnorePaperColor() const { return Locked(m_IgnorePaperColor); }
  void SetIgnorePaperColor(bool value) { SetLocked(m_IgnorePaperColor, value); }

  // How a page is made bitonal; these mean what they do in the Threshold filter.
  TavImaging::ThresholdMode GetMode() const { return Locked(m_Mode); }
  void SetMode(TavImaging::ThresholdMode value);
  TavImaging::ThresholdAlgorithm GetAlgorithm() const { return Locked(m_Algorithm); }
  void SetAlgorithm(TavImaging::ThresholdAlgorithm value);
  int GetBrightness() const { return Locked(m_Brightness); }
  void SetBrightness(int value);
  int GetContrast() const { return Locked(m_Contrast); }
  void SetContrast(int value);
  bool GetDither() const { return Locked(m_Dither); }
  void SetDither(bool value) { SetLocked(m_Dither, value); }

  // The older names of Mode and Algorithm. Setting either of a pair sets the other.
  ThresholdQuality GetQuality() const { return static_cast<ThresholdQuality>(GetMode()); }
  void SetQuality(ThresholdQuality value);
  ThresholdFeatures GetFeatures() const { return Locked(m_Features); }
  void SetFeatures(ThresholdFeatures value);

  static const PropertyTable<ColorAutoDetection>& Properties();

 private:
  bool CanProcessColorFormat(ColorFormat format) const override;
  ColorFormat GetPreferredColorFormat(ColorFormat) const override { return ColorFormat::Rgb; }
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  int MeasureColor(const TavmImage& image) const;
  FilterOutput ToBitonal(const TavmImage& image) const;

  ThresholdFeatures m_Features = ThresholdFeatures::Text;
  TavImaging::ThresholdMode m_Mode = TavImaging::ThresholdMode::Fast;
  TavImaging::ThresholdAlgorithm m_Algorithm = TavImaging::ThresholdAlgorithm::Text;
  DetectTypes m_DetectType = DetectTypes::Amount;
  int m_Threshold = 5;
  bool m_IgnorePaperColor = false;
  int m_Brightness = 65;
  int m_Contrast = 50;
  bool m_Dither = false;
};

TAVIP_FLAG_OPERATORS(ColorAutoDetection::ThresholdFeatures)

}  // namespace Tavrenna::TavIp

#pragma GCC diagnostic pop
