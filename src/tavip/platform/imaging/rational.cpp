#include <algorithm>
#include <cmath>
#include <limits>

#include <tavip/platform/imaging/rational.h>
#include <tavip/platform/page/fraction.h>
#include <tavip/platform/page/resolution.h>

namespace Tavrenna {
namespace {

constexpr std::int64_t kLargestTerm = std::numeric_limits<std::int32_t>::max();

// The same value with a positive denominator.
Fraction Normalized(const Rational& value) {
  if (value.Denominator == 0) return {};
  const std::int64_t sign = value.Denominator < 0 ? -1 : 1;
  return {sign * value.Numerator, sign * value.Denominator};
}

}  // namespace

Rational::Rational(double value) {
  if (!std::isfinite(value)) {
    Denominator = 0;
    return;
  }
  // A double is a whole number over a power of two; take the largest power that fits.
  constexpr int kWideBits = 62;
  const double magnitude = std::min(std::abs(value), static_cast<double>(kLargestTerm));
  const int shift = kWideBits - (magnitude < 1 ? 0 : std::ilogb(magnitude) + 1);
  const Fraction exact{std::llround(std::ldexp(magnitude, shift)), std::int64_t{1} << shift};
  const Fraction nearest = NearestFraction(exact, {kLargestTerm, kLargestTerm});
  Numerator = static_cast<std::int32_t>(value < 0 ? -nearest.numerator : nearest.numerator);
  Denominator = static_cast<std::int32_t>(nearest.denominator);
}

Rational::operator std::int32_t() const {
  const Fraction value = Normalized(*this);
  return static_cast<std::int32_t>(std::min(value.numerator / value.denominator, kLargestTerm));
}

Rational::operator double() const {
  return Denominator == 0 ? 0 : static_cast<double>(Numerator) / Denominator;
}

std::int32_t Rational::RationalToPackInt() const {
  const Fraction value = Normalized(*this);
  return PackResolution(value.numerator, value.denominator);
}

Rational Rational::FromPackInt(std::int32_t packed) {
  if (PackedDenominator(packed) == 0) return {};
  return {PackedNumerator(packed), PackedDenominator(packed)};
}

std::string Rational::ToString() const {
  const std::string numerator = std::to_string(Numerator);
  return Denominator == 1 ? numerator : numerator + '/' + std::to_string(Denominator);
}

bool Rational::operator==(const Rational& other) const {
  const Fraction a = Normalized(*this);
  const Fraction b = Normalized(other);
  return a.numerator * b.denominator == b.numerator * a.denominator;
}

Rational ResolutionOrDefault(Rational resolution) {
  return static_cast<double>(resolution) >= 1 ? resolution : Rational(kDefaultDpi);
}

}  // namespace Tavrenna
