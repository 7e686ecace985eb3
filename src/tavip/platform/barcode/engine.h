// The barcode engine: finds and decodes all 1-D and 2-D symbols of the wanted types in a bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <tavip/platform/runtime/bitmap.h>
#include <tavip/platform/runtime/exceptions.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

// The symbologies that the engine reads. Other numbers may be asked for and are never found.
enum class EngineType {
  kNone = 0,
  kInterleaved2of5 = 2,
  kCode39 = 9,
  kCode39Extended = 10,
  kCodabar = 11,
  kCode93 = 12,
  kCode93Extended = 13,
  kCode128 = 14,
  kEan13 = 15,
  kEan8 = 16,
  kUpcA = 17,
  kUpcE = 18,
  kGs1Code128 = 21,
  kPdf417 = 24,
  kDataMatrix = 25,
  kQrCode = 26,
  kAztec = 30,
  kDataBarExpanded = 31,
  kDataBar = 33,
  kMicroQrCode = 35,
};

// The directions in which 1-D symbols are read, either way up. 2-D symbols may lie as they like.
enum class EngineOrientation { kBoth = 0, kHorizontal = 1, kVertical = 2, kBothAndDiagonal = 3 };

// Symbols are dark on light, and only those whose check characters agree are reported.
struct BarcodeEngineSettings {
  std::vector<EngineType> types;
  EngineOrientation orientation = EngineOrientation::kBoth;
  // Keeps the start and stop characters of Code 39 and Codabar in the text.
  bool includeControlCharacters = false;
  // Also reads a blurred copy, in which specks and gaps in the bars have faded.
  bool additionalReadingPass = false;
  // The most pixels between two scan lines of the 1-D readers.
  int scanDistance = 5;
  int maximumBarcodes = 100;
  // Clipped to the bitmap; empty means all of it.
  Rectangle area;
};

struct EngineResult {
  EngineType type = EngineType::kNone;
  std::string text;
  std::vector<std::uint8_t> data;
  // The symbol's own top left, top right, bottom right and bottom left pixel.
  std::array<Point, 4> corners;
  Rectangle area;  // Around the corners; for a linear symbol, around all its bars.
  // 0 to 100; for a linear symbol, the share of its bars that stand its whole height, which is 0
  // when its bars could not be followed.
  int confidence = 0;
  bool hasCheckCharacters = false;
  bool validChecksum = false;
};

class BarcodeEngineException : public Exception {
 public:
  using Exception::Exception;
};

// The symbols from top to bottom. Throws BarcodeEngineException, or std::bad_alloc.
std::vector<EngineResult> AnalyzeBarcodes(const Bitmap& bitmap,
                                          const BarcodeEngineSettings& settings);

}  // namespace Tavrenna
