/*
 * Carries a page between its strips and a row sink or stream. ReadStrips settles the polarity
 * first, then has each strip fetched where needed and decoded into the sink, with the context's
 * coding choosing between raw rows and the fax decoders. The first negative result ends the load
 * and is passed on unchanged. Writing chooses by coding in the same way and treats the image as
 * strip 0.
 */
#include <vector>

#include <tavip/kit/core/words.h>
#include <tavip/kit/formats/ccitt.h>
#include <tavip/kit/formats/strips.h>

namespace Ostrem {
namespace {

ZrmResult ReadStrip(const tag_CODECCTX& context, const Strip& strip, tag_ROWSINK& sink) {
  if (context.coding == kFormatTiff) return ReadRawStrip(context, strip, sink);
  if (context.coding == kFormatTiffT6) return DecodeT6Strip(context, strip, sink);
  return DecodeMhStrip(context, strip, sink);
}

}  // namespace

ZrmResult ReadStrips(tag_CODECCTX& context, std::span<const Strip> strips, tag_ROWSINK& sink,
                     const FetchStrip& fetch) {
  // The fax decoders paint "white" runs as ones, so to them a white of zero is the usual case.
  const bool isRaw = context.coding == kFormatTiff;
  // Raw data with whiteIsZero set and fax data with it clear both arrive with black as 1, which is
  // when the two flags are equal.
  if (isRaw == context.whiteIsZero) InvertLoadedImage(sink);

  for (const Strip& strip : strips) {
    if (fetch) {
      if (const ZrmResult result = fetch(context, strip); result < 0) return result;
    }
    if (const ZrmResult result = ReadStrip(context, strip, sink); result < 0) return result;
    // The strips after this one are then not even fetched.
    if (sink.satisfied) break;
  }
  return kOk;
}

ZrmResult WriteWholeStrip(const tag_IMAGEREC& image, tag_MEMSTREAM& stream, int coding) {
  const tag_CODECCTX context{.stream = stream, .coding = coding};
  if (coding == kFormatTiff) return WriteRawRows(image, context, 0);
  if (coding == kFormatTiffT6) return EncodeT6Strip(image, context, 0);
  return EncodeMhStrip(image, context, 0);
}

ZrmResult ReadRawStrip(const tag_CODECCTX& context, const Strip& strip, tag_ROWSINK& sink) {
  if (!SeekStrip(context, strip)) return kErrBadData;

  std::vector<std::uint8_t> buffer = NewRowBuffer(context.page);
  // The buffer may be longer than the row, as the sink works in whole words; only these bytes come
  // from the strip.
  const auto row = std::span(buffer).first(BytesForPixels(context.page.width));
  const RowSpan rows = RowsOfStrip(context, strip.index, context.page.height);
  std::size_t bytesLeft = strip.byteCount;
  // A width of 20 takes 3 bytes a row, so a strip of 7 bytes yields two rows and fails on the
  // third with 1 byte left.
  for (int y = rows.first; y < rows.end; ++y, bytesLeft -= row.size()) {
    if (bytesLeft < row.size() || StreamRead(context.stream, row) != row.size()) return kErrBadData;
    if (context.bitOrderReversed) ReverseBits(row);
    if (PutDecodedRow(sink, y, buffer) == SinkAnswer::kStop) break;
  }
  return kOk;
}

ZrmResult WriteRawRows(const tag_IMAGEREC& image, const tag_CODECCTX& context,
                       std::uint32_t strip) {
  const int rowBytes = BytesForPixels(image.width);
  const RowSpan rows = RowsOfStrip(context, strip, image.height);
  for (int y = rows.first; y < rows.end; ++y) {
    if (!StreamWrite(context.stream, std::span(image.Row(y), rowBytes))) return kErrStreamWrite;
  }
  return (rows.end - rows.first) * rowBytes;
}

}  // namespace Ostrem
