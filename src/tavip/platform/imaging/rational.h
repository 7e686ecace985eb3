#pragma once

#include <cstdint>
#include <string>

namespace Tavrenna {

// A fraction, kept as it was given. One with a zero denominator has the value 0.
struct Rational {
  std::int32_t Numerator = 0;
  std::int32_t Denominator = 1;

  constexpr Rational() = default;
  constexpr Rational(std::int32_t numerator, std::int32_t denominator)
      : Numerator(numerator), Denominator(denominator) {}
  constexpr Rational(std::int32_t value) : Numerator(value) {}
  // The nearest fraction with 32-bit terms; 0/0 for a value that is not finite.
  Rational(double value);

  // Drops the fraction.
  explicit operator std::int32_t() const;
  explicit operator float() const { return static_cast<float>(static_cast<double>(*this)); }
  explicit operator double() const;

  // To and from the form in which pages store resolutions (page/resolution.h). Terms too large for
  // it are reduced to the nearest fraction that fits, and a value that is not positive gives 0.
  std::int32_t RationalToPackInt() const;
  static Rational FromPackInt(std::int32_t packed);

  // "300", or "2401/8" when the denominator is not 1.
  std::string ToString() const;
  // By value: 600/2 equals 300/1.
  bool operator==(const Rational& other) const;
};

// The resolution to measure lengths with: 300 dpi when it is missing or below one dot per inch.
Rational ResolutionOrDefault(Rational resolution);

}  // namespace Tavrenna
