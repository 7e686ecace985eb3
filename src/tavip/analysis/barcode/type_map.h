// Which of the barcode engine's types stands for which TavBarcodeType.
#pragma once

#include <tavip/platform/barcode/engine.h>
#include <tavip/platform/imaging/barcode_type.h>

namespace TavIpLib {

// One row of the lists below, which are searched by either member. Each value should therefore
// stand in one row only: a second row with the same engine type would not be reached by
// FromEngine, and its barcodes would be reported under the type of the first.
struct BarcodeTypePair {
  // Having a row is what lets BarcodeTypes::Add accept a type. The order of the rows is also the
  // order of the types in BarcodeTypes::All.
  Tavrenna::TavBarcodeType type;
  // Must not be kNone, which Add takes as unsupported: a row with it in kSupported would make
  // BarcodeTypes::All throw, and with it the construction of every BarcodeDetection.
  Tavrenna::EngineType engineType;
};

namespace BarcodeTypeMap {

using enum Tavrenna::TavBarcodeType;
using Tavrenna::EngineType;

// A bare number is one that the engine has set aside for a symbology which it does not read.
inline constexpr BarcodeTypePair kSupported[] = {{AddOn2, EngineType{20}},
                                                 {AddOn5, EngineType{19}},
                                                 {Aztec, EngineType::kAztec},
                                                 {BcdMatrix, EngineType{6}},
                                                 {Codabar, EngineType::kCodabar},
                                                 {Datalogic2of5, EngineType{4}},
                                                 {Iata2of5, EngineType{3}},
                                                 {Industrial2of5, EngineType{1}},
                                                 {Inverted2of5, EngineType{5}},
                                                 {Interleaved2of5, EngineType::kInterleaved2of5},
                                                 {Matrix2of5, EngineType{7}},
                                                 {Code32, EngineType{8}},
                                                 {Code39, EngineType::kCode39},
                                                 {Code93, EngineType::kCode93},
                                                 {DataMatrix, EngineType::kDataMatrix},
                                                 {Ean13, EngineType::kEan13},
                                                 {Ean8, EngineType::kEan8},
                                                 {Pdf417, EngineType::kPdf417},
                                                 {DataBar, EngineType::kDataBar},
                                                 {Postnet, EngineType{23}},
                                                 {Code128, EngineType::kCode128},
                                                 {Gs1Code128, EngineType::kGs1Code128},
                                                 {UpcA, EngineType::kUpcA},
                                                 {UpcE, EngineType::kUpcE},
                                                 {QrCode, EngineType::kQrCode},
                                                 {RoyalMail, EngineType{28}},
                                                 {AustraliaPost, EngineType{29}},
                                                 {IntelligentMail, EngineType{27}},
                                                 {MicroQrCode, EngineType::kMicroQrCode},
                                                 {DataBarExpanded, EngineType::kDataBarExpanded},
                                                 {MicroPdf417, EngineType{34}},
                                                 {DataBarLimited, EngineType{32}}};

// Kept apart because BarcodeDetection passes over these types unless UseExtendedFeatures is on.
// The engine types kCode39Extended and kCode93Extended are used without it too, when Decode is on,
// and are then reported as Code39 and Code93 without a search here.
inline constexpr BarcodeTypePair kExtended[] = {{Code39Extended, EngineType::kCode39Extended},
                                                {Code93Extended, EngineType::kCode93Extended},
                                                {PatchCode, EngineType{22}}};

// kNone and None for what is in neither list.
EngineType ToEngine(Tavrenna::TavBarcodeType type);
// Takes any engine number, including the bare ones: EngineType{22} gives PatchCode.
// BarcodeDetection drops a result for which this gives None.
Tavrenna::TavBarcodeType FromEngine(EngineType type);

}  // namespace BarcodeTypeMap
}  // namespace TavIpLib
