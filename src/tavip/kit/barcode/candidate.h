// Reading a cut-out whose rows may cross the bars of a barcode.
//
// Both functions return the length of the text, which they write to the slot's buffer, 0 when there
// is nothing to read, or a negative code. They set the length and the type of `barcode`.
#pragma once

#include <tavip/kit/barcode/search_slot.h>

namespace Ostrem {

// Where the barcode lies in the cut-out, inclusive.
struct ColumnRange {
  int first = 0;
  int last = 0;
};

// Merges these rows into a scan line and tries the symbologies that the slot asks for.
ZrmResult DecodeBandRows(ImageHandle cutOut, const BarCodeSlot& slot, tag_BARCODE& barcode,
                         ColumnRange& columns, int firstRow, int rows);

// Reads the middle rows and then, with kBarCodeRetryInBands, one band after another from the top.
ZrmResult DecodeCandidate(ImageHandle cutOut, const BarCodeSlot& slot, tag_BARCODE& barcode,
                          ColumnRange& columns);

}  // namespace Ostrem
