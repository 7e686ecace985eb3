// Numbers and booleans to and from text. The parsers allow white space around the value and
// answer nothing for a text that is not one, or for a number that does not fit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrenna {

// How a language writes numbers.
struct NumberCulture {
  char DecimalSeparator = '.';

  static NumberCulture Invariant() { return {}; }
  // That of the locale which the application has selected.
  static NumberCulture Current();
};

// Decimal digits with an optional sign.
std::optional<int> ParseInteger(std::string_view text);
// Hexadecimal digits without a prefix.
std::optional<std::uint32_t> ParseHexadecimal(std::string_view text);
// A finite number with an optional sign, fraction and exponent.
std::optional<double> ParseDouble(std::string_view text, NumberCulture culture = {});
// "true" or "false" in any case.
std::optional<bool> ParseBoolean(std::string_view text);

// The shortest text in the invariant culture that reads back as the same value.
std::string FormatNumber(double value);
std::string FormatNumber(float value);
// Lower case, without a prefix or leading zeros.
std::string FormatHexadecimal(std::uint32_t value);
// "True" or "False".
std::string FormatBoolean(bool value);

}  // namespace Tavrenna
