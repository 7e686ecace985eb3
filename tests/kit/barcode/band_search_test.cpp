#include <gmock/gmock.h>

#include "support/kit_barcodes.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using testing::ElementsAre;
using testing::Field;
using BandSearch = KitTest;

constexpr int kLabelGap = 12;  // modules of white between two labels side by side

ScopedImage PageAt(const GreyPixels& pixels, int dpi) {
  ScopedImage page = PrintedPicture(pixels);
  page->horizontalDpi = page->verticalDpi = dpi;
  return page;
}

GreyPixels WhitePage(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(std::size_t{1} * width * height, 255)};
}

// The band search joins the bars of a symbol across its spaces by a reach that it reckons from the
// page's resolution: at 600 dpi the wide spaces of a symbol printed large are wider than the reach
// would be at 300.
TEST_F(BandSearch, BridgesTheWideSpacesOfLargeSymbolsAtAHighResolution) {
  for (const auto& [type, module] :
       {std::pair{kBarCodeCode39, 14}, {kBarCodeCode128, 8}, {kBarCodeUpcA, 9}}) {
    const SampleSymbol& symbol = SampleOf(type);
    for (const auto& [degrees, pass] : {std::pair{0.0, kPassHorizontal}, {90.0, kPassVertical}}) {
      SCOPED_TRACE(testing::Message() << symbol.text << " at " << degrees);
      GreyPixels page = WhitePage(2000, 2000);
      DrawSymbol(page, symbol.modules, {1000, 1000, module, 300, degrees});
      EXPECT_THAT(ReadBarcodes(PageAt(page, 600).Handle(), {pass}),
                  ElementsAre(Field(&FoundBarcode::text, symbol.text)));
    }
  }
}

// At 150 and 200 dpi the reach is shorter than at 300, and stops short of a label that lies twelve
// modules away; were the two joined, only the first would be read.
TEST_F(BandSearch, KeepsLabelsSideBySideApartAtALowResolution) {
  const SampleSymbol &code128 = SampleOf(kBarCodeCode128), &code39 = SampleOf(kBarCodeCode39);
  const std::vector<std::string> labels{code128.modules[0] + std::string(kLabelGap, '.') +
                                        code39.modules[0]};
  for (const int dpi : {150, 200}) {
    for (const auto& [degrees, pass] : {std::pair{0.0, kPassHorizontal}, {90.0, kPassVertical}}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, at " << degrees);
      GreyPixels page = WhitePage(800, 800);
      DrawSymbol(page, labels, {400, 400, 2, 80, degrees});
      EXPECT_THAT(ReadBarcodes(PageAt(page, dpi).Handle(), {pass}),
                  testing::UnorderedElementsAre(Field(&FoundBarcode::text, code128.text),
                                                Field(&FoundBarcode::text, code39.text)));
    }
  }
}

}  // namespace
}  // namespace TavIpTest
