/*
 * Reads and writes numbers and booleans as text. The numeric parsers trim the text and pass it to
 * ParseAll, which wraps std::from_chars and so does not depend on the locale. A culture therefore
 * matters just to ParseDouble, which turns the culture's decimal separator into a point first.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>

#include <fmt/core.h>
#include <langinfo.h>

#include <tavip/platform/runtime/number_text.h>
#include <tavip/platform/runtime/text.h>

namespace Tavrenna {
namespace {

template <typename Number, typename... Options>
std::optional<Number> ParseAll(std::string_view text, Options... options) {
  Number value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, options...);
  // The whole text must be used up: "12x" stops at the 'x' and gives nothing, as does a number out
  // of range.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// std::from_chars knows the minus sign only.
std::string_view WithoutPlusSign(std::string_view text) {
  // "+-5" keeps its plus sign so that from_chars rejects it; stripped, it would pass as -5.
  return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

}  // namespace

NumberCulture NumberCulture::Current() {
  // Applications select their language through either the C++ or the C locale.
  const char separator = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
  // The C++ locale wins if its separator is not a point; otherwise the C locale decides.
  return {separator != '.' ? separator : *nl_langinfo(RADIXCHAR)};
}

std::optional<int> ParseInteger(std::string_view text) {
  return ParseAll<int>(WithoutPlusSign(Trim(text)));
}

std::optional<std::uint32_t> ParseHexadecimal(std::string_view text) {
  return ParseAll<std::uint32_t>(Trim(text), 16);
}

std::optional<double> ParseDouble(std::string_view text, NumberCulture culture) {
  std::string number(WithoutPlusSign(Trim(text)));
  if (culture.DecimalSeparator != '.') {
    // With a comma as separator "1,5" becomes "1.5", so a point already present must be refused
    // here or it would pass too.
    if (number.find('.') != number.npos) return std::nullopt;
    std::replace(number.begin(), number.end(), culture.DecimalSeparator, '.');
  }
  const std::optional<double> value = ParseAll<double>(number);
  // from_chars also accepts "inf" and "nan", which are turned away here.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<bool> ParseBoolean(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  if (word != "true" && word != "false") return std::nullopt;
  return word == "true";
}

std::string FormatNumber(double value) {
  return fmt::format("{}", value);
}

// Widening to double first would print 0.1f as 0.10000000149011612 instead of 0.1.
std::string FormatNumber(float value) {
  return fmt::format("{}", value);
}

std::string FormatHexadecimal(std::uint32_t value) {
  return fmt::format("{:x}", value);
}

std::string FormatBoolean(bool value) {
  return value ? "True" : "False";
}

}  // namespace Tavrenna
