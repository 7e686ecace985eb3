/*
 * Converts resolutions between fractions, their packed 32-bit form, whole dots per inch and pixels
 * per metre. WholeDpiOrDefault goes through ResolutionOrDefault, so a missing value, stored as 0,
 * never becomes a divisor.
 */
#include <cmath>

#include <tavip/platform/page/fraction.h>
#include <tavip/platform/page/resolution.h>
#include <tavip/platform/runtime/rounding.h>

namespace Tavrenna {
namespace {

constexpr double kTenthsOfMillimetrePerInch = 254;
constexpr double kTenthsOfMillimetrePerMetre = 10000;

}  // namespace

std::int32_t PackResolution(std::int64_t numerator, std::int64_t denominator) {
  // The denominator stays clear of the sign bit: callers take a positive value for "present".
  constexpr Fraction kLimit{0xFFFF, 0x7FFF};
  if (numerator <= 0 || denominator <= 0) return 0;

  Fraction value{numerator, denominator};
  if (numerator > kLimit.numerator || denominator > kLimit.denominator) {
    value = NearestFraction(value, kLimit);
  }
  // A fraction far below one can round to a numerator of 0, which counts as missing.
  if (value.numerator == 0) return 0;
  // 300/1 becomes 1 << 16 | 300, which is 65836.
  return static_cast<std::int32_t>(value.denominator << 16 | value.numerator);
}

std::int32_t ResolutionOrDefault(std::int32_t packed) {
  const int denominator = PackedDenominator(packed);
  // A numerator below the denominator would make the whole dots per inch 0.
  const bool usable = denominator != 0 && PackedNumerator(packed) >= denominator;
  return usable ? packed : PackResolution(kDefaultDpi, 1);
}

int WholeDpiOrDefault(std::int32_t packed) {
  const std::int32_t usable = ResolutionOrDefault(packed);
  return PackedNumerator(usable) / PackedDenominator(usable);
}

int DpiOfPixelsPerMetre(std::int32_t pixelsPerMetre) {
  // 11811 * 254 / 10000 is 299.9994, which rounds to 300.
  return RoundHalfToEven(pixelsPerMetre * kTenthsOfMillimetrePerInch / kTenthsOfMillimetrePerMetre);
}

std::int32_t PixelsPerMetreOfDpi(double dpi) {
  return static_cast<std::int32_t>(
      std::lround(dpi * kTenthsOfMillimetrePerMetre / kTenthsOfMillimetrePerInch));
}

}  // namespace Tavrenna
