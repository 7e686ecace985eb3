// Barcodes made by zint, an encoder that shares nothing with the library's readers.
#pragma once

#include <string>
#include <vector>

#include "support/text_page.h"

namespace TavIpTest {

// The modules of a symbol without its quiet zone, a row a string: '#' is dark and '.' light.
// `options` are zint's own, such as "-b CODE128"; `text` may use its escapes, such as \x01.
std::vector<std::string> ZintModules(const std::string& options, const std::string& text);

// Where and how large a symbol is drawn, in pixels.
struct SymbolPlace {
  int centreX = 0;
  int centreY = 0;
  int moduleWidth = 3;
  int rowHeight = 3;
  double clockwiseDegrees = 0;
};

// Draws the symbol in black, on a white patch that gives it a quiet zone.
void DrawSymbol(GreyPixels& page, const std::vector<std::string>& modules,
                const SymbolPlace& place);

}  // namespace TavIpTest
