// Resolutions as pages store them: a fraction of dots per inch packed into 32 bits, the numerator
// in the low half and the denominator in the high half. A page without one reports 0.
#pragma once

#include <cstdint>

namespace Tavrenna {

inline constexpr int kDefaultDpi = 300;

constexpr int PackedNumerator(std::int32_t packed) {
  return packed & 0xFFFF;
}
constexpr int PackedDenominator(std::int32_t packed) {
  return packed >> 16 & 0xFFFF;
}

// A fraction whose terms do not fit becomes the nearest one that does. The result is never
// negative, and it is 0 unless both terms are positive.
std::int32_t PackResolution(std::int64_t numerator, std::int64_t denominator);

// The resolution to measure lengths with: kDefaultDpi when it is missing or below one dot per inch.
std::int32_t ResolutionOrDefault(std::int32_t packed);

// The same in whole dots per inch, a fraction dropped; at least 1.
int WholeDpiOrDefault(std::int32_t packed);

// Bitmaps give their resolution in pixels per metre. Converted to the nearest whole dots per inch,
// halves to even, since that is what such a figure nearly always stands for: 11811 is 300 dpi.
int DpiOfPixelsPerMetre(std::int32_t pixelsPerMetre);
std::int32_t PixelsPerMetreOfDpi(double dpi);

}  // namespace Tavrenna
