// Pages with barcodes on them, and what the kit's reader makes of them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <tavip/kit/api/barcodes.h>

#include "support/kit_pictures.h"
#include "support/zint.h"

namespace TavIpTest {

struct SampleSymbol {
  Ostrem::BarCodeType type;
  std::string text;
  std::vector<std::string> modules;
};

// One of each of the eleven symbologies, in the order of their bits.
const std::vector<SampleSymbol>& SampleSymbols();
const SampleSymbol& SampleOf(Ostrem::BarCodeType type);

inline constexpr std::uint16_t kEveryBarCodeType = 2 * Ostrem::kBarCodeAddOn5 - 1;

// The box around the bars that DrawSymbol draws.
Ostrem::tag_RECT BoxOf(const SampleSymbol& symbol, const SymbolPlace& place);

// The page as a kit image whose black has grown right and down by `inkSpread` pixels.
Ostrem::ScopedImage PrintedPicture(const GreyPixels& page, int inkSpread = 0);

struct FoundBarcode : Ostrem::tag_BARCODE {
  std::string text;
};

std::ostream& operator<<(std::ostream& out, const FoundBarcode& found);

// Runs a search to its end. Throws std::runtime_error when the reader fails.
std::vector<FoundBarcode> ReadBarcodes(int handle, const Ostrem::tag_BARCODEPARAMS& params,
                                       int bufferSize = Ostrem::kMaxBarCodeLength + 1);

}  // namespace TavIpTest
