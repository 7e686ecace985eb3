#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <tavip/platform/runtime/color.h>

namespace Tavrenna {
struct XmlElement;
}

namespace Tavrenna::TavIp {

// The colours whose straight-line distance in RGB space from one colour is at most a magnitude.
class ColorSphere {
 public:
  // Throws ArgumentOutOfRangeException unless the magnitude is 1 to 255.
  ColorSphere(Color color, int magnitude);

  Color GetColor() const { return m_Color; }
  int GetMagnitude() const { return m_Magnitude; }

  bool operator==(const ColorSphere&) const = default;
  int GetHashCode() const { return static_cast<int>(m_Color.ToArgb()) ^ m_Magnitude; }

 private:
  Color m_Color;
  int m_Magnitude;
};

// Spheres, each with the colour that replaces it, in the order in which they were added. It has no
// lock, so change it only while no filter that holds it runs.
class ColorMap {
 public:
  using Entry = std::pair<ColorSphere, Color>;

  // A sphere that is there already keeps its replacement.
  void Add(const ColorSphere& sphere, Color replacement);
  void Remove(const ColorSphere& sphere);
  bool Contains(const ColorSphere& sphere) const;
  int GetCount() const { return static_cast<int>(m_entries.size()); }

  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

  std::shared_ptr<ColorMap> Clone() const { return std::make_shared<ColorMap>(*this); }

  void WriteXml(XmlElement& element) const;
  void ReadXml(const XmlElement& element);

 private:
  std::vector<Entry> m_entries;
};

}  // namespace Tavrenna::TavIp
