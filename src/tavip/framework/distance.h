#pragma once

#include <string>
#include <string_view>

#include <tavip/platform/imaging/rational.h>
#include <tavip/platform/runtime/number_text.h>

namespace Tavrenna::TavIp {

enum class TavIpDistanceUnit {
  Pixels = 0,
  Inches = 1,
  Millimeters = 2,
  Centimeters = 3,
  Points = 4
};

// A length with its unit. It becomes pixels only when the page's resolution is known.
//
// Its text is a number or a fraction and then a unit, in any case: `2.5 cm`, `8 1/2"`, `12 pi`.
// The units are `"`, in, inch, inches; cm; mm; pt, points; pi, pixel, pixels.
class TavIpDistance {
 public:
  // No pixels.
  TavIpDistance() = default;
  // As Parse(text).
  explicit TavIpDistance(std::string_view text);
  TavIpDistance(int value, TavIpDistanceUnit unit) : m_Value(value), m_Unit(unit) {}
  TavIpDistance(double value, TavIpDistanceUnit unit) : m_Value(value), m_Unit(unit) {}
  // Keeps the fraction for ToString. Throws ArgumentOutOfRangeException for a denominator of 0.
  TavIpDistance(Rational value, TavIpDistanceUnit unit);

  // Reads numbers of the invariant culture or, failing that, of the current one.
  // Both forms throw TavDistanceFormatException.
  static TavIpDistance Parse(std::string_view text);
  static TavIpDistance Parse(std::string_view text, NumberCulture culture);
  // Whether Parse(text) would succeed.
  static bool Validate(std::string_view text);

  double GetValue() const { return m_Value; }
  TavIpDistanceUnit GetUnit() const { return m_Unit; }

  // The nearest whole number of pixels at `resolution` dots per inch, halves to the even
  // neighbour. A missing or zero resolution counts as 300 dpi; a length beyond int saturates.
  int ToPixels(Rational resolution) const;

  // In the invariant culture. Throws TavException for a unit outside the enumeration.
  std::string ToString() const;

  // The same number of the same unit, however it is written.
  bool operator==(const TavIpDistance& other) const {
    return m_Value == other.m_Value && m_Unit == other.m_Unit;
  }

 private:
  double m_Value = 0;
  TavIpDistanceUnit m_Unit = TavIpDistanceUnit::Pixels;
  Rational m_Rational{0, 1};
  bool m_HasRationalForm = false;
};

}  // namespace Tavrenna::TavIp
