/*
 * Converts between one-bit Windows bitmaps in a memory stream and the kit's page records. Both
 * reading entries go through ParseBmpHeader, which checks the header and describes the page.
 * ReadBmp then works out where the palette and rows lie and hands the rows to the sink from the
 * top down, although they are stored from the bottom up. WriteBmp puts header, palette and rows
 * one after the other at the stream's cursor, so its rows begin 62 bytes further on.
 */
#include <algorithm>
#include <vector>

#include <tavip/kit/core/dib_exchange.h>
#include <tavip/kit/core/words.h>
#include <tavip/kit/formats/bmp.h>
#include <tavip/kit/formats/byte_order.h>
#include <tavip/kit/formats/file_format.h>
#include <tavip/platform/system/dib.h>

namespace Ostrem {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteSize = 8;
using BmpHeader = FixedHeader<kFileHeaderSize + kInfoHeaderSize>;

constexpr HeaderField kSignature{0, 2};
constexpr HeaderField kFileSize{2, 4};
constexpr HeaderField kPixelOffset{10, 4};
constexpr HeaderField kInfoSize{14, 4};
constexpr HeaderField kWidth{18, 4};
constexpr HeaderField kHeight{22, 4};
constexpr HeaderField kPlanes{26, 2};
constexpr HeaderField kBitsPerPixel{28, 2};
constexpr HeaderField kImageSize{34, 4};
constexpr HeaderField kXPixelsPerMetre{38, 4};
constexpr HeaderField kYPixelsPerMetre{42, 4};
constexpr HeaderField kColoursUsed{46, 4};

constexpr std::uint32_t kVersion4HeaderSize = 108;
constexpr std::uint32_t kVersion5HeaderSize = 124;

constexpr std::array<std::uint8_t, kPaletteSize> kBlackThenWhite{0, 0, 0, 0, 255, 255, 255, 0};
constexpr std::size_t kGreen = 1;  // within a palette entry

std::uint32_t PaddedRowSize(int width) {
  return std::uint32_t(Tavrenna::DibRowBytes(width, 1));
}

// The kit counts kDotsPerMetreAt100Dpi pixels per metre for 100 dpi. Both ways round to the
// nearest, so that every resolution comes back as it was saved, and the truncated figures of
// older saves (2833 for 72 dpi) still read as the resolution they were saved at.
std::uint32_t BmpPixelsPerMetre(std::uint32_t dpi) {
  return (dpi * kDotsPerMetreAt100Dpi + 50) / 100;
}

std::uint64_t DpiOfBmpPixelsPerMetre(std::uint32_t pixelsPerMetre) {
  // The product needs 64 bits because the figure comes straight from the file: anything above
  // 42949672 times 100 would wrap in 32.
  return (std::uint64_t{pixelsPerMetre} * 100 + kDotsPerMetreAt100Dpi / 2) / kDotsPerMetreAt100Dpi;
}

ZrmResult ParseBmpHeader(tag_MEMSTREAM& stream, BmpHeader& header, tag_IMAGEREC& page) {
  if (!StreamSeek(stream, 0) || StreamRead(stream, header.bytes) != header.bytes.size()) {
    return kErrBadData;
  }
  if (header.Get(kBitsPerPixel) != 1) return kErrNotBitonal;

  // An info size raised by kDibMark says that the width field is raised by the same amount, which
  // has to come off before the page is described.
  const bool isMarked = header.Get(kInfoSize) == kInfoHeaderSize + kDibMark;
  const std::uint32_t width = header.Get(kWidth) - (isMarked ? kDibMark : 0);
  if (width == 0) return kErrBadArgument;
  return DescribePage({.width = width,
                       .height = header.Get(kHeight),
                       .horizontalDpi = DpiOfBmpPixelsPerMetre(header.Get(kXPixelsPerMetre)),
                       .verticalDpi = DpiOfBmpPixelsPerMetre(header.Get(kYPixelsPerMetre)),
                       .format = kFormatBmp},
                      page);
}

// The rows follow the palette directly; the header's own offset for them is not relied on.
std::uint32_t PaletteOffset(const BmpHeader& header) {
  const std::uint32_t size = header.Get(kInfoSize);
  // Any other size counts as 40, which puts the palette at 14 + 40 = 54; behind the two longer
  // headers it lies at 122 or 138.
  const bool isLonger = size == kVersion4HeaderSize || size == kVersion5HeaderSize;
  return kFileHeaderSize + (isLonger ? size : kInfoHeaderSize);
}

}  // namespace

ZrmResult GetBmpInfo(tag_MEMSTREAM& stream, tag_IMAGEREC& page) {
  BmpHeader header;
  return ParseBmpHeader(stream, header, page);
}

ZrmResult ReadBmp(tag_MEMSTREAM& stream, tag_ROWSINK& sink) {
  BmpHeader header;
  tag_IMAGEREC page{};
  if (const ZrmResult result = ParseBmpHeader(stream, header, page); result < 0) return result;

  std::vector<std::uint8_t> buffer = NewRowBuffer(page);
  // Just the bytes that hold pixels are copied from the file, so its padding bytes do not reach
  // the sink.
  const auto row = std::span(buffer).first(BytesForPixels(page.width));
  // An image size of 0, or one smaller than the height, gives 0 here, and the rows then count as
  // padded in the usual way.
  const std::uint64_t statedRowSize = header.Get(kImageSize) / page.height;
  const std::uint64_t rowSize = statedRowSize != 0 ? statedRowSize : PaddedRowSize(page.width);
  const std::uint32_t palette = PaletteOffset(header);
  // This is the position just behind the top row, which is stored last. With the palette at 54,
  // rows of 4 bytes and a height of 10 it is 102, so row 0 is read at 98 and row 9 at 62. The
  // check below keeps these reads, and that of the palette byte, inside the stream.
  const std::uint64_t end = palette + kPaletteSize + rowSize * page.height;
  if (rowSize < row.size() || end > stream.bytes.size()) return kErrBadData;

  // A first entry that is white means that 0 bits are white, the opposite of the palette that
  // WriteBmp stores.
  if (StreamByte(stream, palette + kGreen) == 255) InvertLoadedImage(sink);
  for (int y = 0; y < page.height; ++y) {
    std::copy_n(&stream.bytes[end - (y + 1) * rowSize], row.size(), row.begin());
    if (PutDecodedRow(sink, y, buffer) == SinkAnswer::kStop) break;
  }
  return kOk;
}

ZrmResult WriteBmp(const tag_IMAGEREC& image, tag_MEMSTREAM& stream) {
  constexpr std::uint32_t kRowsOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;
  const std::uint32_t rowSize = PaddedRowSize(image.width);

  BmpHeader header;
  // Numbers are stored low byte first, so the B comes first in the file.
  header.Set(kSignature, 'B' | 'M' << 8);
  header.Set(kFileSize, kRowsOffset + rowSize * image.height);
  header.Set(kPixelOffset, kRowsOffset);
  header.Set(kInfoSize, kInfoHeaderSize);
  header.Set(kWidth, image.width);
  header.Set(kHeight, image.height);
  header.Set(kPlanes, 1);
  header.Set(kBitsPerPixel, 1);
  header.Set(kImageSize, rowSize * image.height);
  header.Set(kXPixelsPerMetre, BmpPixelsPerMetre(image.horizontalDpi));
  header.Set(kYPixelsPerMetre, BmpPixelsPerMetre(image.verticalDpi));
  header.Set(kColoursUsed, 2);
  if (!StreamWrite(stream, header.bytes) || !StreamWrite(stream, kBlackThenWhite)) {
    return kErrStreamWrite;
  }

  std::vector<std::uint8_t> row(rowSize);
  for (int y = image.height - 1; y >= 0; --y) {
    // The stride may be shorter or longer than the padded row. Bytes beyond a shorter one keep the
    // zeros the vector was made with, as every row copies the same number of bytes.
    std::copy_n(image.Row(y), std::min<std::uint32_t>(image.stride, rowSize), row.begin());
    if (!StreamWrite(stream, row)) return kErrStreamWrite;
  }
  return kOk;
}

}  // namespace Ostrem
