#pragma once

#include <string>

#include <tavip/platform/page/page_format.h>

namespace Tavrenna {

// What the samples of a pixel mean: the values of the TIFF tag PhotometricInterpretation.
enum class TavPhotometric {
  White0 = kPhotometricWhiteIsZero,
  White1 = kPhotometricBlackIsZero,
  Rgb = kPhotometricRgb,
  Palette = kPhotometricPalette,
  Cmyk = kPhotometricCmyk,
  Bgr = kPhotometricBgr,
};

// The member's name, or the number when it has none.
std::string ToString(TavPhotometric photometric);

struct ColorFormat {
  int SamplesPerPixel = 0;
  int BitsPerSample = 0;
  TavPhotometric Photometric = TavPhotometric::White0;

  // The digit is the photometric: in the formats ending in 0, the value 0 is white.
  static const ColorFormat BlackWhite0;
  static const ColorFormat BlackWhite1;
  static const ColorFormat Gray8White0;
  static const ColorFormat Gray8White1;
  static const ColorFormat Rgb;
  static const ColorFormat Bgr;
  static const ColorFormat Palette8;

  constexpr ColorFormat() = default;
  constexpr ColorFormat(int samplesPerPixel, int bitsPerSample, TavPhotometric photometric)
      : SamplesPerPixel(samplesPerPixel), BitsPerSample(bitsPerSample), Photometric(photometric) {}
  constexpr explicit ColorFormat(PageFormat format)
      : ColorFormat(format.samplesPerPixel, format.bitsPerSample,
                    static_cast<TavPhotometric>(format.photometric)) {}

  constexpr PageFormat ToPageFormat() const {
    return {SamplesPerPixel, BitsPerSample, static_cast<int>(Photometric)};
  }

  // "3x8 Rgb"
  std::string ToString() const;
  constexpr bool Equals(const ColorFormat& other) const { return *this == other; }
  constexpr bool operator==(const ColorFormat&) const = default;
};

inline constexpr ColorFormat ColorFormat::BlackWhite0{1, 1, TavPhotometric::White0};
inline constexpr ColorFormat ColorFormat::BlackWhite1{1, 1, TavPhotometric::White1};
inline constexpr ColorFormat ColorFormat::Gray8White0{1, 8, TavPhotometric::White0};
inline constexpr ColorFormat ColorFormat::Gray8White1{1, 8, TavPhotometric::White1};
inline constexpr ColorFormat ColorFormat::Rgb{3, 8, TavPhotometric::Rgb};
inline constexpr ColorFormat ColorFormat::Bgr{3, 8, TavPhotometric::Bgr};
inline constexpr ColorFormat ColorFormat::Palette8{1, 8, TavPhotometric::Palette};

}  // namespace Tavrenna
