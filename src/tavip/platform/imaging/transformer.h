// Changes made to a page while it is cloned (TavImage::Clone).
#pragma once

#include <cstdint>
#include <optional>

#include <tavip/platform/imaging/orientation.h>
#include <tavip/platform/imaging/rational.h>
#include <tavip/platform/page/page.h>
#include <tavip/platform/runtime/enum_names.h>

namespace Tavrenna::TavImaging {

// What the page shows. Text and Barcode get a threshold that follows the paper, which copes with
// tint, shadow and grain. The others get one level for the whole page, set by the brightness.
enum class ThresholdAlgorithm { None = 0, Text = 1, Barcode = 2, Image = 4 };
TAVIP_FLAG_NAMES(ThresholdAlgorithm, None, Text, Barcode, Image)
TAVIP_FLAG_OPERATORS(ThresholdAlgorithm)

// Good also follows the darkness of the ink, which keeps stroke widths true.
enum class ThresholdMode { Fast = 0, Good = 1 };
TAVIP_ENUM_NAMES(ThresholdMode, Fast, Good)

struct TavThreshold {
  ThresholdAlgorithm Algorithm = ThresholdAlgorithm::Text;
  ThresholdMode Mode = ThresholdMode::Good;

  constexpr TavThreshold() = default;
  constexpr TavThreshold(ThresholdAlgorithm algorithm, ThresholdMode mode)
      : Algorithm(algorithm), Mode(mode) {}

  bool operator==(const TavThreshold&) const = default;
};

// A brightness or a contrast for each channel; 127 changes nothing. Grey and bitonal results use
// the mean of the three.
struct BrightnessContrast {
  std::uint8_t Red = 127;
  std::uint8_t Green = 127;
  std::uint8_t Blue = 127;

  constexpr BrightnessContrast() = default;
  constexpr explicit BrightnessContrast(std::uint8_t all) : Red(all), Green(all), Blue(all) {}
  constexpr BrightnessContrast(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
      : Red(red), Green(green), Blue(blue) {}

  // From 0 to 100: 50 gives 127 and 100 gives 255.
  static constexpr BrightnessContrast FromPercent(int percent) {
    return BrightnessContrast(static_cast<std::uint8_t>(static_cast<int>(percent / 100.0 * 255.0)));
  }

  bool operator==(const BrightnessContrast&) const = default;
};

// Each side becomes its length times the factor, rounded, and the resolution grows with it.
// Smoothing averages areas when it reduces and interpolates bilinearly when it enlarges; it turns a
// palette page into RGB. Without it pixels are dropped or repeated.
struct Scaling {
  Rational X = 1;
  Rational Y = 1;
  bool Smoothing = true;

  constexpr Scaling() = default;
  constexpr Scaling(Rational x, Rational y, bool smoothing = true)
      : X(x), Y(y), Smoothing(smoothing) {}
};

// Scales, then thresholds or adjusts the tones, then turns. A new transformer changes nothing.
class TavImageTransformer {
 public:
  void SetScale(const Scaling& scale) { m_scale = scale; }
  // Higher is whiter, with or without a threshold.
  void SetBrightness(BrightnessContrast brightness) { m_brightness = brightness; }
  // Higher spreads the tones, or lets a threshold that follows the paper pick up fainter marks.
  void SetContrast(BrightnessContrast contrast) { m_contrast = contrast; }
  // With any threshold the result is BlackWhite0; without one the format stays.
  void SetThreshold(TavThreshold threshold) { m_threshold = threshold; }
  // Makes the threshold render shades as patterns of dots.
  void SetDither(bool dither) { m_dither = dither; }
  void SetOrientation(TavOrientation orientation) { m_orientation = orientation; }

  // A new page. Throws TavException for an unreadable page, an unknown orientation, or a scaled
  // size that is empty or too large.
  TavmPagePtr Apply(const TavmPageStruct* page) const;

 private:
  Scaling m_scale;
  BrightnessContrast m_brightness;
  BrightnessContrast m_contrast;
  std::optional<TavThreshold> m_threshold;
  bool m_dither = false;
  TavOrientation m_orientation = TavOrientation::Unchanged;
};

}  // namespace Tavrenna::TavImaging
