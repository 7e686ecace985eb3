/*
 * Converts the basic setting types to and from the text of an XML element. A writer replaces the
 * text; a reader hands it to a parser, and ParsedFrom turns an empty answer into a FormatException
 * before the caller's value is assigned. Distances do without ParsedFrom and rely on
 * TavIpDistance::Parse.
 */
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include <tavip/framework/xml_values.h>
#include <tavip/platform/runtime/exceptions.h>
#include <tavip/platform/runtime/number_text.h>

namespace Tavrenna::TavIp {

void ThrowBadXmlValue(const XmlElement& element) {
  throw FormatException(fmt::format("'{}' is not a valid {}.", element.Text, element.Name));
}

void ThrowUnnamedValue(int value, const EnumNames& names) {
  throw InvalidOperationException(fmt::format(
      "The value {} of {} has no name, so it cannot be saved.", value, names.TypeName()));
}

void WriteXmlValue(XmlElement& element, bool value) {
  element.Text = value ? "true" : "false";
}

void WriteXmlValue(XmlElement& element, int value) {
  element.Text = std::to_string(value);
}

void WriteXmlValue(XmlElement& element, float value) {
  element.Text = FormatNumber(value);
}

void WriteXmlValue(XmlElement& element, double value) {
  element.Text = FormatNumber(value);
}

void WriteXmlValue(XmlElement& element, Color value) {
  // The packed ARGB number goes out as one hexadecimal text, and FromArgb unpacks it again on
  // reading.
  element.Text = FormatHexadecimal(value.ToArgb());
}

void WriteXmlValue(XmlElement& element, const TavIpDistance& value) {
  element.Text = value.ToString();
}

void ReadXmlValue(const XmlElement& element, bool& value) {
  value = ParsedFrom(element, ParseBoolean(element.Text));
}

void ReadXmlValue(const XmlElement& element, int& value) {
  value = ParsedFrom(element, ParseInteger(element.Text));
}

void ReadXmlValue(const XmlElement& element, float& value) {
  // Read as a double first, so that the range can be tested before narrowing: 1e39 fits a double
  // but exceeds the largest float, about 3.4e38, and is refused like any malformed text.
  const auto wide = XmlValue<double>(element);
  if (std::abs(wide) > std::numeric_limits<float>::max()) ThrowBadXmlValue(element);
  value = static_cast<float>(wide);
}

void ReadXmlValue(const XmlElement& element, double& value) {
  value = ParsedFrom(element, ParseDouble(element.Text));
}

void ReadXmlValue(const XmlElement& element, Color& value) {
  value = Color::FromArgb(ParsedFrom(element, ParseHexadecimal(element.Text)));
}

void ReadXmlValue(const XmlElement& element, TavIpDistance& value) {
  value = TavIpDistance::Parse(element.Text);
}

}  // namespace Tavrenna::TavIp
