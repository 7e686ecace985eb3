/*
 * Turns text such as `8 1/2"` into a length with a unit, and such a length into pixels or back
 * into text. Parsing finds the unit by its suffix and hands the rest to the fraction reader if it
 * holds a slash, else to the number reader. A fraction is kept beside the double only so that it
 * can be written out again; pixels come from the double. Bad text surfaces as
 * TavDistanceFormatException, which the one-argument Parse and Validate depend on.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <fmt/core.h>

#include <tavip/framework/distance.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/strings.h>
#include <tavip/platform/runtime/rounding.h>
#include <tavip/platform/runtime/text.h>

namespace Tavrenna::TavIp {
namespace {

using enum TavIpDistanceUnit;

struct Suffix {
  std::string_view text;
  TavIpDistanceUnit unit;
};

// The first suffix of each unit is the one that is written.
constexpr Suffix kSuffixes[] = {{"\"", Inches},     {"in", Inches},      {"inch", Inches},
                                {"inches", Inches}, {"cm", Centimeters}, {"mm", Millimeters},
                                {"pt", Points},     {"points", Points},  {"pi", Pixels},
                                {"pixel", Pixels},  {"pixels", Pixels}};

// Searches the table by unit, so pixels come out as `pi`. A value cast from outside the
// enumeration has no entry and throws.
std::string_view UnitText(TavIpDistanceUnit unit) {
  const auto suffix = std::ranges::find(kSuffixes, unit, &Suffix::unit);
  if (suffix == std::end(kSuffixes)) throw TavException(Message("UnrecognizedUnits"));
  return suffix->text;
}

// The factor that turns one unit into pixels: at 300 dpi a point is 300 / 72, about 4.17 pixels.
// Pixels ignore the resolution.
double PixelsPerUnit(TavIpDistanceUnit unit, double dpi) {
  switch (unit) {
    case Pixels:
      return 1;
    case Inches:
      return dpi;
    case Millimeters:
      return 1 / 25.4 * dpi;
    case Centimeters:
      return 1 / 2.54 * dpi;
    case Points:
      return 1 / 72.0 * dpi;
  }
  throw TavException(Message("UnrecognizedUnits"));
}

[[noreturn]] void ThrowBadNumber() {
  throw TavDistanceFormatException(Message("CannotConvertStringToMeasurment"));
}

template <typename Number>
Number Required(std::optional<Number> number) {
  if (!number) ThrowBadNumber();
  return *number;
}

// "3/4", "-3/4" or, with a whole part that carries the sign, "-8 1/2".
Rational ParseFraction(std::string_view text) {
  const std::size_t slash = text.rfind('/');
  const int denominator = Required(ParseInteger(text.substr(slash + 1)));
  // With the denominator at least 1, the sign can only come from the part before the slash.
  if (denominator < 1) ThrowBadNumber();

  const std::string_view above = Trim(text.substr(0, slash));
  const std::size_t blank = above.rfind(' ');
  if (blank == above.npos) return {Required(ParseInteger(above)), denominator};

  // 64 bits hold the product of any two ints, so the range test below sees the true numerator. "-8
  // 1/2" gives -8 * 2 - 1 = -17, stored as -17/2.
  const std::int64_t whole = Required(ParseInteger(above.substr(0, blank)));
  const int part = Required(ParseInteger(above.substr(blank + 1)));
  // Only the whole part may carry the sign; "8 -1/2" is refused.
  if (part < 0) ThrowBadNumber();
  const std::int64_t numerator = whole * denominator + (whole < 0 ? -part : part);
  if (!std::in_range<int>(numerator)) ThrowBadNumber();
  return {static_cast<int>(numerator), denominator};
}

// The reverse of ParseFraction: -17/2 has the whole part -8 and the remainder 1, and becomes "-8
// 1/2". A negative denominator passes its sign to the numerator first, in 64 bits because negating
// the smallest int would overflow.
std::string FormatFraction(Rational fraction) {
  const std::int64_t denominator = std::abs(std::int64_t{fraction.Denominator});
  const std::int64_t numerator =
      fraction.Denominator < 0 ? -std::int64_t{fraction.Numerator} : fraction.Numerator;
  const std::int64_t whole = numerator / denominator;
  // Without a whole part the numerator itself must show the sign, as in "-3/4".
  if (whole == 0) return fmt::format("{0}/{1}", numerator, denominator);
  return fmt::format("{0} {1}/{2}", whole, std::abs(numerator % denominator), denominator);
}

}  // namespace

TavIpDistance::TavIpDistance(std::string_view text) : TavIpDistance(Parse(text)) {}

TavIpDistance::TavIpDistance(Rational value, TavIpDistanceUnit unit)
    : m_Unit(unit), m_Rational(value), m_HasRationalForm(true) {
  if (value.Denominator == 0) throw ArgumentOutOfRangeException("value");
  m_Value = static_cast<double>(value);
}

TavIpDistance TavIpDistance::Parse(std::string_view text) {
  // The invariant culture goes first, so text it can read means the same under every user's
  // settings. If the second attempt fails too, its exception reaches the caller.
  try {
    return Parse(text, NumberCulture::Invariant());
  } catch (const TavDistanceFormatException&) {
    return Parse(text, NumberCulture::Current());
  }
}

TavIpDistance TavIpDistance::Parse(std::string_view text, NumberCulture culture) {
  const std::string lower = ToLower(Trim(text));
  if (lower.empty()) throw TavDistanceFormatException(Message("EmptyStringIsNotValidMeasurment"));

  // No entry of the table ends with another entry, so at most one matches. A new suffix must keep
  // this, or the order of the table starts to matter.
  const auto suffix =
      std::ranges::find_if(kSuffixes, [&](const Suffix& s) { return lower.ends_with(s.text); });
  if (suffix == std::end(kSuffixes)) {
    throw TavDistanceFormatException(Message("MeasurmentHasUnknownUnits"));
  }

  // A view into `lower`, which must live until the number is read.
  const std::string_view number(lower.data(), lower.size() - suffix->text.size());
  if (number.find('/') == number.npos)
    return {Required(ParseDouble(number, culture)), suffix->unit};
  const Rational fraction = ParseFraction(number);
  // "5/1" is kept as the plain number 5; otherwise ToString would write "5 0/1".
  if (fraction.Denominator == 1) return {fraction.Numerator, suffix->unit};
  return {fraction, suffix->unit};
}

bool TavIpDistance::Validate(std::string_view text) {
  // Only format errors mean false; other exceptions, such as running out of memory, pass through.
  try {
    Parse(text);
    return true;
  } catch (const TavDistanceFormatException&) {
    return false;
  }
}

int TavIpDistance::ToPixels(Rational resolution) const {
  const auto dpi = static_cast<double>(ResolutionOrDefault(resolution));
  // 8.5 inches at 300 dpi are 2550 pixels; a length of exactly 2.5 pixels becomes 2.
  return RoundHalfToEven(m_Value * PixelsPerUnit(m_Unit, dpi));
}

std::string TavIpDistance::ToString() const {
  const std::string number = m_HasRationalForm ? FormatFraction(m_Rational) : FormatNumber(m_Value);
  return fmt::format("{0} {1}", number, UnitText(m_Unit));
}

}  // namespace Tavrenna::TavIp
