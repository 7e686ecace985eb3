/*
 * Reads a barcode from a cut-out by merging a band of its rows into one scan line and offering
 * that line to one decoder after another until one returns text. DecodeCandidate picks the bands,
 * DecodeBandRows turns a band into a line and notes its columns, and DecodeLine runs the decoders.
 * They share the line, so one that fails may leave it reversed for the next.
 */
#include <algorithm>

#include <tavip/kit/barcode/candidate.h>
#include <tavip/kit/barcode/decoders.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr int kLeastElements = 7;
constexpr int kMiddleRows = 40;
constexpr int kRetryRows = 10;

// An add-on is so short and so weakly checked that it is only read when it is asked for.
constexpr int kDefaultTypes = ~(kBarCodeAddOn2 | kBarCodeAddOn5);

struct Symbology {
  BarCodeType type;
  Decoder* decode;
};

// Every UPC-A is also an EAN-13 that begins with 0, so it must come first.
constexpr Symbology kDecodingOrder[] = {
    {kBarCodeCodabar, DecodeCodabar}, {kBarCodeInterleaved25, DecodeInterleaved25},
    {kBarCodeCode39, DecodeCode39},   {kBarCodeCode128, DecodeCode128},
    {kBarCodeCode93, DecodeCode93},   {kBarCodeUpcA, DecodeUpcA},
    {kBarCodeUpcE, DecodeUpcE},       {kBarCodeEan8, DecodeEan8},
    {kBarCodeEan13, DecodeEan13},     {kBarCodeAddOn2, DecodeAddOn2},
    {kBarCodeAddOn5, DecodeAddOn5}};

int DecodeLine(tag_RUNLIST& line, int merged, const BarCodeSlot& slot, tag_BARCODE& barcode) {
  const int types = slot.params.typeMask != 0 ? slot.params.typeMask : kDefaultTypes;
  // Without a text pointer the span is empty, and as not even the NUL fits, no symbology can
  // succeed.
  const DecodeRequest request{{slot.text, slot.text ? barcode.bufferSize : 0u},
                              slot.params.requiredLength,
                              slot.params.options};
  barcode.length = barcode.type = 0;
  for (const Symbology& symbology : kDecodingOrder) {
    if (!(types & symbology.type)) continue;
    barcode.length = symbology.decode(line, merged, request);
    if (barcode.length == 0) continue;
    barcode.type = symbology.type;
    break;
  }
  return barcode.length;
}

}  // namespace

ZrmResult DecodeBandRows(ImageHandle cutOut, const BarCodeSlot& slot, tag_BARCODE& barcode,
                         ColumnRange& columns, int firstRow, int rows) {
  return OnImage(cutOut, Access::kRead, [&](const tag_IMAGEREC& image) {
    int widthLimit = 0;
    const ZrmResult elements = FindRowPattern(image, firstRow, rows, widthLimit);
    // A negative code is passed on, while 0 to 6 elements count as nothing to read.
    if (elements < kLeastElements) return std::min(elements, 0);
    tag_RUNLIST line(elements);
    const int merged = BuildScanLine(image, firstRow, rows, line, widthLimit);
    if (merged == 0) return 0;
    // Positions are sums over the merged rows, so 300 with 10 rows is column 30. Take them before
    // decoding, which may reverse the line.
    columns = {line.front().start / merged, line.back().end / merged};
    return DecodeLine(line, merged, slot, barcode);
  });
}

ZrmResult DecodeCandidate(ImageHandle cutOut, const BarCodeSlot& slot, tag_BARCODE& barcode,
                          ColumnRange& columns) {
  const tag_IMAGEREC* image = GetImageRecord(cutOut);
  if (!image) return kErrBadHandle;
  // With 100 rows in the cut-out this reads rows 30 to 69, with 21 it reads rows 1 to 19.
  const int rows = std::min(image->height - 2, kMiddleRows);
  ZrmResult result =
      DecodeBandRows(cutOut, slot, barcode, columns, image->height / 2 - rows / 2, rows);
  if (!(slot.params.options & kBarCodeRetryInBands)) return result;
  // Only a 0 moves on to the next band; text or an error ends the loop.
  for (int first = 0; result == 0 && first < image->height - kRetryRows; first += kRetryRows) {
    result = DecodeBandRows(cutOut, slot, barcode, columns, first, kRetryRows);
  }
  return result;
}

}  // namespace Ostrem
