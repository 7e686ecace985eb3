// How the pixels of a page are stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <tavip/platform/runtime/color.h>

namespace Tavrenna {

// Values of kTagPhotometric.
inline constexpr int kPhotometricWhiteIsZero = 0;
inline constexpr int kPhotometricBlackIsZero = 1;
inline constexpr int kPhotometricRgb = 2;
inline constexpr int kPhotometricPalette = 3;
inline constexpr int kPhotometricCmyk = 5;
inline constexpr int kPhotometricBgr = 120;

// The colour of each index of a palette page.
using TavmColorMap = std::vector<Color>;

// Rows run top-down and each starts on a byte, with no further padding. Within a byte the leftmost
// pixel has the most significant bits.
struct PageFormat {
  int samplesPerPixel = 1;
  int bitsPerSample = 1;
  int photometric = kPhotometricWhiteIsZero;

  // One sample of 1, 2, 4 or 8 bits, grey or palette; three 8-bit samples, RGB or BGR; or four:
  // CMYK, or RGB or BGR followed by a sample that is kept but not looked at.
  bool IsSupported() const;

  constexpr bool IsGrey() const {
    return photometric == kPhotometricWhiteIsZero || photometric == kPhotometricBlackIsZero;
  }
  constexpr bool IsPalette() const { return photometric == kPhotometricPalette; }
  constexpr bool IsBitonal() const {
    return samplesPerPixel == 1 && bitsPerSample == 1 && IsGrey();
  }
  constexpr int BitsPerPixel() const { return samplesPerPixel * bitsPerSample; }
  constexpr std::size_t RowBytes(int width) const {
    return (static_cast<std::size_t>(width) * BitsPerPixel() + 7) / 8;
  }

  bool operator==(const PageFormat&) const = default;
};

inline constexpr PageFormat kBitonalPage{1, 1, kPhotometricWhiteIsZero};
inline constexpr PageFormat kGreyPage{1, 8, kPhotometricBlackIsZero};
inline constexpr PageFormat kRgbPage{3, 8, kPhotometricRgb};
inline constexpr PageFormat kBgrPage{3, 8, kPhotometricBgr};

// The grey level of a colour, by the weights of ITU-R BT.601. Greys keep their level.
constexpr std::uint8_t Luminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<std::uint16_t>(77 * red + 150 * green + 29 * blue + 128) >> 8;
}
constexpr std::uint8_t Luminance(Color color) {
  return Luminance(color.R, color.G, color.B);
}

// Colours travel through the page model's calls as red | green << 8 | blue << 16.
constexpr std::uint32_t PackColor(Color color) {
  return color.R | color.G << 8 | color.B << 16;
}
constexpr Color UnpackColor(std::uint32_t packed) {
  return Color::FromRgb(packed & 0xFF, packed >> 8 & 0xFF, packed >> 16 & 0xFF);
}

}  // namespace Tavrenna
