#pragma once

#include <tavip/platform/runtime/enum_names.h>

namespace Tavrenna {

// Barcode symbologies and patch codes. Profiles store the names and applications the numbers.
enum class TavBarcodeType {
  None = 0,
  Ean8 = 1,
  Ean13 = 2,
  Code39 = 3,
  Interleaved2of5 = 4,
  Matrix2of5 = 5,
  Datalogic2of5 = 6,
  Industrial2of5 = 7,
  PatchCode = 8,
  Patch2 = 9,
  Patch3 = 10,
  PatchT = 11,
  Codabar = 12,
  UpcE = 13,
  Code93 = 14,
  Code128 = 15,
  Postnet = 16,
  UpcA = 18,
  AddOn2 = 21,
  AddOn5 = 22,
  Code39Extended = 28,
  Iata2of5 = 29,
  Pdf417 = 31,
  Gs1Code128 = 32,
  Inverted2of5 = 34,
  BcdMatrix = 35,
  Code32 = 36,
  Aztec = 37,
  DataMatrix = 38,
  QrCode = 40,
  RoyalMail = 41,
  AustraliaPost = 42,
  IntelligentMail = 43,
  Code93Extended = 44,
  DataBar = 45,
  MicroQrCode = 46,
  DataBarExpanded = 47,
  MicroPdf417 = 48,
  DataBarLimited = 49,
};
TAVIP_ENUM_NAMES(TavBarcodeType, None, Ean8, Ean13, Code39, Interleaved2of5, Matrix2of5,
                 Datalogic2of5, Industrial2of5, PatchCode, Patch2, Patch3, PatchT, Codabar, UpcE,
                 Code93, Code128, Postnet, UpcA, AddOn2, AddOn5, Code39Extended, Iata2of5, Pdf417,
                 Gs1Code128, Inverted2of5, BcdMatrix, Code32, Aztec, DataMatrix, QrCode, RoyalMail,
                 AustraliaPost, IntelligentMail, Code93Extended, DataBar, MicroQrCode,
                 DataBarExpanded, MicroPdf417, DataBarLimited)

}  // namespace Tavrenna
