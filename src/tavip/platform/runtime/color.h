#pragma once

#include <cstdint>
#include <string>

namespace Tavrenna {

// An 8-bit-per-channel colour with opacity. The default value is transparent black.
struct Color {
  std::uint8_t A = 0;
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;

  static const Color Black;
  static const Color White;

  // From 0xAARRGGBB.
  static constexpr Color FromArgb(std::uint32_t argb) {
    return {static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
            static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)};
  }
  // An opaque colour.
  static constexpr Color FromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {0xFF, red, green, blue};
  }

  constexpr std::uint32_t ToArgb() const { return std::uint32_t{A} << 24 | R << 16 | G << 8 | B; }

  // "Color [A=255, R=1, G=2, B=3]"
  std::string ToString() const;
  bool operator==(const Color&) const = default;
};

inline constexpr Color Color::Black = FromRgb(0, 0, 0);
inline constexpr Color Color::White = FromRgb(0xFF, 0xFF, 0xFF);

}  // namespace Tavrenna
