// The search for barcodes whose bars stand upright on a slot's work image or, in the vertical pass,
// on that image turned a quarter clockwise. Positions are those of the image as the pass sees it.
#pragma once

#include <tavip/kit/barcode/search_slot.h>

namespace Ostrem {

// Where a rectangle that the vertical pass sees lies on the work image, which is `height` rows
// high.
constexpr tag_RECT FromTurnedView(const tag_RECT& rect, int height) {
  const int last = height - 1;  // the last column of the turned view
  return MakeRect(rect.top, last - rect.right, rect.bottom, last - rect.left);
}

// Returns as StartPass does.
ZrmResult StartBandSearch(int iterator, ImageHandle image, const tag_BARCODEPARAMS& params);

// Reads the next barcode, erases it from the work image and returns the length of its text.
// 0 when there is none left, or a negative code.
ZrmResult NextBandBarcode(BarCodeSlot& slot, tag_BARCODE& barcode);

}  // namespace Ostrem
