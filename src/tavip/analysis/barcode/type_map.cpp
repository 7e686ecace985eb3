/*
 * Translates between the two kinds of type with one search that serves both directions.
 */
#include <algorithm>
#include <span>

#include <tavip/analysis/barcode/type_map.h>

namespace TavIpLib::BarcodeTypeMap {
namespace {

// `member` picks the side of the pair to compare. The first match wins, and kSupported is searched
// before kExtended.
template <typename Key>
BarcodeTypePair Find(Key key, Key BarcodeTypePair::*member) {
  for (const auto list : {std::span<const BarcodeTypePair>(kSupported), {kExtended}}) {
    const auto pair = std::ranges::find(list, key, member);
    if (pair != list.end()) return *pair;
  }
  return {None, EngineType::kNone};
}

}  // namespace

EngineType ToEngine(Tavrenna::TavBarcodeType type) {
  return Find(type, &BarcodeTypePair::type).engineType;
}

Tavrenna::TavBarcodeType FromEngine(EngineType type) {
  return Find(type, &BarcodeTypePair::engineType).type;
}

}  // namespace TavIpLib::BarcodeTypeMap
