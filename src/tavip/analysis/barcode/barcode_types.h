#pragma once

#include <initializer_list>
#include <vector>

#include <tavip/platform/imaging/barcode_type.h>
#include <tavip/platform/runtime/xml.h>

namespace Tavrenna::TavIp {

// A set of symbologies for BarcodeDetection, in the order they were added.
class BarcodeTypes {
 public:
  BarcodeTypes() = default;
  BarcodeTypes(std::initializer_list<TavBarcodeType> types);

  static BarcodeTypes All();
  // Those that count only with UseExtendedFeatures.
  static BarcodeTypes ExtendedTypes();
  static BarcodeTypes AllWithExtendedTypes();

  // Does nothing for a type that is there; NotSupportedException for one in neither list above.
  void Add(TavBarcodeType type);
  bool Remove(TavBarcodeType type) { return std::erase(m_types, type) > 0; }
  void Clear() { m_types.clear(); }
  bool Contains(TavBarcodeType type) const;
  BarcodeTypes Clone() const { return *this; }

  std::size_t size() const { return m_types.size(); }
  auto begin() const { return m_types.begin(); }
  auto end() const { return m_types.end(); }
  bool operator==(const BarcodeTypes&) const = default;

  void WriteXml(XmlElement& element) const;
  void ReadXml(const XmlElement& element);

 private:
  std::vector<TavBarcodeType> m_types;
};

}  // namespace Tavrenna::TavIp
