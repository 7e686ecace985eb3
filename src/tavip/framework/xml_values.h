// How the value of a setting is written into an XML element and read from it.
//
// Numbers, booleans, colours, distances and enumerations with names are the element's text. A
// settings class takes part by offering either a static Properties() table, or WriteXml and
// ReadXml. A text that is no value of the type throws FormatException, or
// TavDistanceFormatException.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <tavip/framework/distance.h>
#include <tavip/platform/runtime/color.h>
#include <tavip/platform/runtime/enum_names.h>
#include <tavip/platform/runtime/xml.h>

namespace Tavrenna::TavIp {

void WriteXmlValue(XmlElement& element, bool value);
void WriteXmlValue(XmlElement& element, int value);
void WriteXmlValue(XmlElement& element, float value);
void WriteXmlValue(XmlElement& element, double value);
void WriteXmlValue(XmlElement& element, Color value);
void WriteXmlValue(XmlElement& element, const TavIpDistance& value);

void ReadXmlValue(const XmlElement& element, bool& value);
void ReadXmlValue(const XmlElement& element, int& value);
void ReadXmlValue(const XmlElement& element, float& value);
void ReadXmlValue(const XmlElement& element, double& value);
void ReadXmlValue(const XmlElement& element, Color& value);
void ReadXmlValue(const XmlElement& element, TavIpDistance& value);

[[noreturn]] void ThrowBadXmlValue(const XmlElement& element);
// A value that the reader would refuse is not written: InvalidOperationException.
[[noreturn]] void ThrowUnnamedValue(int value, const EnumNames& names);

// What a parser made of the element's text; FormatException when that is nothing.
template <typename Value>
Value ParsedFrom(const XmlElement& element, std::optional<Value> value) {
  if (!value) ThrowBadXmlValue(element);
  return *value;
}

// Only by name, since a number would not read back.
template <NamedEnum Enum>
void WriteXmlValue(XmlElement& element, Enum value) {
  const EnumNames& names = NamesOf(value);
  std::optional<std::string> name = names.Name(static_cast<int>(value));
  if (!name) ThrowUnnamedValue(static_cast<int>(value), names);
  element.Text = std::move(*name);
}

template <NamedEnum Enum>
void ReadXmlValue(const XmlElement& element, Enum& value) {
  value = static_cast<Enum>(ParsedFrom(element, NamesOf(value).Parse(element.Text)));
}

template <typename Settings>
concept HasPropertyTable = requires {
  Settings::Properties();
};

template <typename Settings>
concept HasXmlForm = HasPropertyTable<Settings> || requires(Settings settings, XmlElement element) {
  settings.WriteXml(element);
  settings.ReadXml(element);
};

template <HasXmlForm Settings>
void WriteXmlValue(XmlElement& element, const Settings& settings) {
  if constexpr (HasPropertyTable<Settings>) {
    Settings::Properties().Write(settings, element);
  } else {
    settings.WriteXml(element);
  }
}

template <HasXmlForm Settings>
void ReadXmlValue(const XmlElement& element, Settings& settings) {
  if constexpr (HasPropertyTable<Settings>) {
    Settings::Properties().Read(element, settings);
  } else {
    settings.ReadXml(element);
  }
}

// A shared object is read into a new one, so that those who share the old one see no change.
template <HasXmlForm Settings>
void ReadXmlValue(const XmlElement& element, std::shared_ptr<Settings>& settings) {
  settings = std::make_shared<Settings>();
  ReadXmlValue(element, *settings);
}

// Appends a child that holds the value.
template <typename Value>
void AddXmlValue(XmlElement& parent, std::string_view name, const Value& value) {
  WriteXmlValue(parent.Add(name), value);
}

// A shared object that is absent has no element.
template <typename Value>
void AddXmlValue(XmlElement& parent, std::string_view name, const std::shared_ptr<Value>& value) {
  if (value) AddXmlValue(parent, name, *value);
}

template <typename Value>
Value XmlValue(const XmlElement& element) {
  Value value{};
  ReadXmlValue(element, value);
  return value;
}

}  // namespace Tavrenna::TavIp
