// The search for slanted barcodes. It leaves little but their bars on the work image.
#pragma once

#include <tavip/kit/barcode/search_slot.h>

namespace Ostrem {

// Returns as StartPass does.
ZrmResult StartDiagonalPass(int iterator, ImageHandle image, const tag_BARCODEPARAMS& params);

// Paints the box of everything that may be a slanted bar on the slot's mask. 1 or a negative code.
ZrmResult MarkDiagonalCandidates(BarCodeSlot& slot);

// Reads the next barcode and returns the length of its text; 0 when there is none left, or a
// negative code. It needs a second slot, and gives kErrNoMemory when none is free.
ZrmResult NextDiagonalBarcode(BarCodeSlot& slot, tag_BARCODE& barcode);

}  // namespace Ostrem
