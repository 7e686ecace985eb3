/*
 * Keeps a set of barcode types in a vector. The constructor, the ready-made sets and ReadXml all
 * put types in through Add, so duplicates and unsupported types are stopped in one place.
 */
#include <algorithm>

#include <tavip/analysis/barcode/barcode_types.h>
#include <tavip/analysis/barcode/type_map.h>
#include <tavip/framework/strings.h>
#include <tavip/framework/xml_values.h>

namespace Tavrenna::TavIp {

namespace TypeMap = TavIpLib::BarcodeTypeMap;

namespace {

constexpr std::string_view kTypeElement = "TavBarcodeType";

}  // namespace

BarcodeTypes::BarcodeTypes(std::initializer_list<TavBarcodeType> types) {
  for (const TavBarcodeType type : types) Add(type);
}

BarcodeTypes BarcodeTypes::All() {
  BarcodeTypes types;
  for (const auto& pair : TypeMap::kSupported) types.Add(pair.type);
  return types;
}

BarcodeTypes BarcodeTypes::ExtendedTypes() {
  BarcodeTypes types;
  for (const auto& pair : TypeMap::kExtended) types.Add(pair.type);
  return types;
}

BarcodeTypes BarcodeTypes::AllWithExtendedTypes() {
  BarcodeTypes types = All();
  for (const TavBarcodeType type : ExtendedTypes()) types.Add(type);
  return types;
}

void BarcodeTypes::Add(TavBarcodeType type) {
  // TavBarcodeType::None is in neither list of the type map, so it is refused here as well.
  if (TypeMap::ToEngine(type) == EngineType::kNone) {
    throw NotSupportedException(Message("TypeOfBrcodeIsNotSupported"));
  }
  if (!Contains(type)) m_types.push_back(type);
}

bool BarcodeTypes::Contains(TavBarcodeType type) const {
  return std::ranges::find(m_types, type) != m_types.end();
}

void BarcodeTypes::WriteXml(XmlElement& element) const {
  for (const TavBarcodeType type : m_types) AddXmlValue(element, kTypeElement, type);
}

void BarcodeTypes::ReadXml(const XmlElement& element) {
  // Reading into a separate set leaves the present one untouched when an element throws, be it
  // malformed or of an unsupported type. A repeated type counts once.
  BarcodeTypes read;
  for (XmlSequence types(element); !types.AtEnd();) {
    read.Add(XmlValue<TavBarcodeType>(types.Next(kTypeElement)));
  }
  *this = std::move(read);
}

}  // namespace Tavrenna::TavIp
