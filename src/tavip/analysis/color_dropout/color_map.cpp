/*
 * Keeps the replacement list for colour dropout and stores it as XML. Each entry becomes a
 * ColorMapItem with two children in a fixed order: a ColorSphere, whose attributes are its centre
 * and magnitude, and a Color, the replacement. ReadXml goes through the ColorSphere constructor
 * and Add, so loaded entries obey the same rules as those added in code.
 */
#include <algorithm>

#include <tavip/analysis/color_dropout/color_map.h>
#include <tavip/framework/value_checks.h>
#include <tavip/framework/xml_values.h>

namespace Tavrenna::TavIp {
namespace {

constexpr std::string_view kItem = "ColorMapItem";
constexpr std::string_view kSphere = "ColorSphere";
constexpr std::string_view kColor = "Color";
constexpr std::string_view kMagnitude = "Magnitude";

template <typename Value>
Value AttributeValue(const XmlElement& element, std::string_view name) {
  return XmlValue<Value>({.Name = std::string(name), .Text = element.GetAttribute(name)});
}

}  // namespace

ColorSphere::ColorSphere(Color color, int magnitude)
    : m_Color(color), m_Magnitude(InRange(magnitude, 1, 255, "magnitude")) {}

void ColorMap::Add(const ColorSphere& sphere, Color replacement) {
  // Equality covers the magnitude too, so one centre with magnitudes 10 and 20 makes two entries.
  if (!Contains(sphere)) m_entries.emplace_back(sphere, replacement);
}

void ColorMap::Remove(const ColorSphere& sphere) {
  std::erase_if(m_entries, [sphere](const Entry& entry) { return entry.first == sphere; });
}

bool ColorMap::Contains(const ColorSphere& sphere) const {
  return std::ranges::find(m_entries, sphere, &Entry::first) != m_entries.end();
}

void ColorMap::WriteXml(XmlElement& element) const {
  for (const auto& [sphere, replacement] : m_entries) {
    XmlElement& item = element.Add(kItem);
    XmlElement& key = item.Add(kSphere);
    key.AddAttribute(kColor, FormatHexadecimal(sphere.GetColor().ToArgb()));
    key.AddAttribute(kMagnitude, std::to_string(sphere.GetMagnitude()));
    AddXmlValue(item, kColor, replacement);
  }
}

void ColorMap::ReadXml(const XmlElement& element) {
  // Reading into a separate map means that a failure halfway leaves the current entries as they
  // were.
  ColorMap loaded;
  for (XmlSequence items(element); !items.AtEnd();) {
    XmlSequence item(items.Next(kItem));
    const XmlElement& key = item.Next(kSphere);
    // Of two equal spheres in the XML the first wins, and a magnitude of 0 or 256 throws.
    loaded.Add({AttributeValue<Color>(key, kColor), AttributeValue<int>(key, kMagnitude)},
               XmlValue<Color>(item.Next(kColor)));
    item.End();
  }
  *this = std::move(loaded);
}

}  // namespace Tavrenna::TavIp
