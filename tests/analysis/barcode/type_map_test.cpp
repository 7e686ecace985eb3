#include <vector>

#include <gmock/gmock.h>

#include <tavip/analysis/barcode/barcode_types.h>
#include <tavip/analysis/barcode/type_map.h>

namespace Tavrenna::TavIp {
namespace {

namespace TypeMap = TavIpLib::BarcodeTypeMap;
using enum TavBarcodeType;

// Applications and the engine know the symbologies by these numbers, and profiles by these names.
TEST(BarcodeTypeMap, EachSymbologyHasItsNumberItsNameAndItsEngineTypeBothWays) {
  const struct {
    TavBarcodeType type;
    const char* name;
    int number;
    int engineType;
  } symbologies[] = {{Ean8, "Ean8", 1, 16},
                     {Ean13, "Ean13", 2, 15},
                     {Code39, "Code39", 3, 9},
                     {Interleaved2of5, "Interleaved2of5", 4, 2},
                     {Matrix2of5, "Matrix2of5", 5, 7},
                     {Datalogic2of5, "Datalogic2of5", 6, 4},
                     {Industrial2of5, "Industrial2of5", 7, 1},
                     {PatchCode, "PatchCode", 8, 22},
                     {Codabar, "Codabar", 12, 11},
                     {UpcE, "UpcE", 13, 18},
                     {Code93, "Code93", 14, 12},
                     {Code128, "Code128", 15, 14},
                     {Postnet, "Postnet", 16, 23},
                     {UpcA, "UpcA", 18, 17},
                     {AddOn2, "AddOn2", 21, 20},
                     {AddOn5, "AddOn5", 22, 19},
                     {Code39Extended, "Code39Extended", 28, 10},
                     {Iata2of5, "Iata2of5", 29, 3},
                     {Pdf417, "Pdf417", 31, 24},
                     {Gs1Code128, "Gs1Code128", 32, 21},
                     {Inverted2of5, "Inverted2of5", 34, 5},
                     {BcdMatrix, "BcdMatrix", 35, 6},
                     {Code32, "Code32", 36, 8},
                     {Aztec, "Aztec", 37, 30},
                     {DataMatrix, "DataMatrix", 38, 25},
                     {QrCode, "QrCode", 40, 26},
                     {RoyalMail, "RoyalMail", 41, 28},
                     {AustraliaPost, "AustraliaPost", 42, 29},
                     {IntelligentMail, "IntelligentMail", 43, 27},
                     {Code93Extended, "Code93Extended", 44, 13},
                     {DataBar, "DataBar", 45, 33},
                     {MicroQrCode, "MicroQrCode", 46, 35},
                     {DataBarExpanded, "DataBarExpanded", 47, 31},
                     {MicroPdf417, "MicroPdf417", 48, 34},
                     {DataBarLimited, "DataBarLimited", 49, 32}};
  for (const auto& [type, name, number, engineType] : symbologies) {
    SCOPED_TRACE(name);
    EXPECT_EQ(static_cast<int>(type), number);
    EXPECT_EQ(ToString(type), name);
    EXPECT_EQ(static_cast<int>(TypeMap::ToEngine(type)), engineType);
    EXPECT_EQ(TypeMap::FromEngine(EngineType{engineType}), type);
  }

  // The patch codes other than the generic one, and numbers the engine does not use, map to none.
  for (const auto& [type, number] : {std::pair{None, 0}, {Patch2, 9}, {Patch3, 10}, {PatchT, 11}}) {
    EXPECT_EQ(static_cast<int>(type), number);
    EXPECT_EQ(TypeMap::ToEngine(type), EngineType::kNone) << number;
  }
  for (const int engineType : {0, 36, 100}) {
    EXPECT_EQ(TypeMap::FromEngine(EngineType{engineType}), None) << engineType;
  }
}

TEST(BarcodeTypeMap, TheSupportedAndTheExtendedTypesComeInTheirOrder) {
  const auto numbers = [](const BarcodeTypes& types) {
    std::vector<int> values;
    for (const TavBarcodeType type : types) values.push_back(static_cast<int>(type));
    return values;
  };
  EXPECT_THAT(numbers(BarcodeTypes::All()),
              testing::ElementsAre(21, 22, 37, 35, 12, 6, 29, 7, 34, 4, 5, 36, 3, 14, 38, 2, 1, 31,
                                   45, 16, 15, 32, 18, 13, 40, 41, 42, 43, 46, 47, 48, 49));
  EXPECT_THAT(numbers(BarcodeTypes::ExtendedTypes()), testing::ElementsAre(28, 44, 8));
}

}  // namespace
}  // namespace Tavrenna::TavIp
