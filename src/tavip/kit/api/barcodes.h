// Finding and reading the 1-D barcodes of a page, one at a time:
//
//   const tag_BARCODEPARAMS params{.options = kAllPasses};
//   const int search = NewBarCodeIter(page, &params);
//   char text[kMaxBarCodeLength + 1];
//   tag_BARCODE barcode{.bufferSize = sizeof text};
//   while (GetNextBarCode(search, text, &barcode) > 0) ...
//   DestroyBarCodeIter(search);
//
// The search works on a copy, so the page may be changed or deleted as soon as it is open. The key
// BarCodeDelta2 in section [Quillmark] of win.ini (default 6) is the most pixels by which a field
// of bars is widened on either side to join it with its neighbours.
//
// A barcode needs white around it: of two that are joined only the left one is read, and print that
// touches the ends of the bars can hide it unless kBarCodeRetryInBands is set. Words often
// pass for a 2-digit add-on, so ask for those on a ROI, and now and then for a two-digit
// Interleaved 2 of 5, which the type mask and the required length guard against. Bars that have
// spread by half a module turn the EAN and UPC digits 1 and 2 into 7 and 8; the check digit can
// miss two such. A symbol whose widest element outgrows every evenly matched bar and space, as in
// many a Code 93 of digits alone and now and then an EAN or an add-on, is missed.
#pragma once

#include <tavip/kit/barcode/barcode_types.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// An iterator 1..5 over an image or a ROI. kErrNoMemory also when all five are taken;
// kErrBadArgument for null or a wrong structure tag. The diagonal pass borrows a second iterator
// while it runs, and fails with kErrNoMemory when there is none.
ZrmResult NewBarCodeIter(int handle, const tag_BARCODEPARAMS* params);

// Writes the next barcode's text and a NUL to `text`, describes it in `barcode` and returns the
// text's length; 0 when there is none left. A barcode whose text does not fit is passed over.
// Positions are those of the image, also on a ROI; top and bottom are good to a quarter of the
// least bar height.
//
// kErrBadArgument for null or an iterator that is not open. Any other failure, kErrCancelled too,
// frees all that the search holds and is given again until the iterator is destroyed.
ZrmResult GetNextBarCode(int iterator, char* text, tag_BARCODE* barcode);

// 0, or kErrBadArgument for an iterator that is not open.
ZrmResult DestroyBarCodeIter(int iterator);

}  // namespace Ostrem
