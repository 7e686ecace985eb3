/*
 * Supplies sample symbols, works out where a drawn one should lie, and collects what the kit's
 * reader finds on a page. Samples pair a text with the modules that ZintModules makes for it, and
 * ReadBarcodes turns the reader's step-by-step search into a list.
 */
#include "support/kit_barcodes.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <ostream>
#include <stdexcept>

#include <tavip/kit/core/fatten.h>

namespace TavIpTest {

using namespace Ostrem;

const std::vector<SampleSymbol>& SampleSymbols() {
  // Built once, on first use. The text can differ from the input beside it: UPC-A gains its check
  // digit, Codabar is drawn between A and B but listed without them, and UPC-E 425261 is listed in
  // its long form, 042100005264.
  static const std::vector<SampleSymbol> kSymbols{
      {kBarCodeInterleaved25, "0123456789", ZintModules("-b C25INTER", "0123456789")},
      {kBarCodeCode39, "FORM-39", ZintModules("-b CODE39", "FORM-39")},
      {kBarCodeCode128, "Box 128/7", ZintModules("-b CODE128", "Box 128/7")},
      {kBarCodeCodabar, "40156-2", ZintModules("-b CODABAR", "A40156-2B")},
      {kBarCodeUpcA, "036000291452", ZintModules("-b UPCA", "03600029145")},
      {kBarCodeEan8, "96385074", ZintModules("-b EANX", "9638507")},
      {kBarCodeCode93, "FILE 93", ZintModules("-b CODE93", "FILE 93")},
      {kBarCodeUpcE, "042100005264", ZintModules("-b UPCE", "425261")},
      {kBarCodeEan13, "4006381333931", ZintModules("-b EANX", "400638133393")},
      {kBarCodeAddOn2, "12", ZintModules("-b EANX", "12")},
      {kBarCodeAddOn5, "52495", ZintModules("-b EANX", "52495")}};
  return kSymbols;
}

const SampleSymbol& SampleOf(BarCodeType type) {
  // A type is a single bit whose position is the index: the value 4 gives entry 2.
  return SampleSymbols()[std::countr_zero<unsigned>(type)];
}

tag_RECT BoxOf(const SampleSymbol& symbol, const SymbolPlace& place) {
  // Absolute values make the box right for a turn into any quadrant. At 90 degrees a symbol 200
  // long and 50 high becomes 50 across and 200 down.
  const double cos = std::abs(std::cos(place.clockwiseDegrees * std::numbers::pi / 180));
  const double sin = std::abs(std::sin(place.clockwiseDegrees * std::numbers::pi / 180));
  const int length = std::ssize(symbol.modules[0]) * place.moduleWidth;
  const int across = std::lround(length * cos + place.rowHeight * sin);
  const int down = std::lround(length * sin + place.rowHeight * cos);
  const int left = place.centreX - across / 2;
  const int top = place.centreY - down / 2;
  // The right and bottom edges belong to the box, hence the -1: 50 across around 100 runs from 75
  // to 124.
  return MakeRect(left, top, left + across - 1, top + down - 1);
}

ScopedImage PrintedPicture(const GreyPixels& page, int inkSpread) {
  ScopedImage picture = Picture(PixelGrid(page));
  FattenSides(*picture, 0, inkSpread, 0, inkSpread, /*restore=*/false);
  return picture;
}

std::ostream& operator<<(std::ostream& out, const FoundBarcode& found) {
  return out << '"' << found.text << "\" of type " << found.type << " in pass " << found.pass
             << " at " << testing::PrintToString(found.Box());
}

std::vector<FoundBarcode> ReadBarcodes(int handle, const tag_BARCODEPARAMS& params,
                                       int bufferSize) {
  std::vector<FoundBarcode> found;
  std::vector<char> text(bufferSize);
  tag_BARCODE barcode{.bufferSize = static_cast<std::uint16_t>(bufferSize)};
  const int search = NewBarCodeIter(handle, &params);
  // The handle doubles as the first result, so a search that could not start skips the loop and is
  // reported below. Later, 0 means the end and a negative number a failure.
  int result = search;
  while (result > 0 && (result = GetNextBarCode(search, text.data(), &barcode)) > 0) {
    // The length sets the end of the text, so a zero byte within it is kept.
    found.push_back({barcode, std::string(text.data(), barcode.length)});
  }
  // Comes before the throw, so that a failed search is not left open.
  DestroyBarCodeIter(search);
  if (result < 0) throw std::runtime_error("the search failed with " + std::to_string(result));
  return found;
}

}  // namespace TavIpTest
