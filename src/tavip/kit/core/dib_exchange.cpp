/*
 * Converts between kit images and packed DIBs: header, two palette entries, then rows. Export
 * sizes one memory block, writes the header and lets CopyRowsOut fill the rows. Import settles the
 * header first, then checks geometry and sizes, and creates an image only once the rows are known
 * to fit; CopyRowsIn fills it and the palette decides whether it must be inverted. Results are
 * negative errors or handles, so a handle travels as a ZrmResult until ExportDibCore splits the
 * two.
 */
#include <algorithm>
#include <cstring>

#include <tavip/kit/core/dib_exchange.h>
#include <tavip/kit/core/invert.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/system/dib.h>

namespace Ostrem {
namespace {

using Tavrenna::BITMAPINFOHEADER;
using Tavrenna::RGBQUAD;

constexpr RGBQUAD kPalette[] = {Tavrenna::kBlackQuad, Tavrenna::kWhiteQuad};

// Starts out false and is read at each export, so a change affects later DIBs only.
bool g_marking;

std::int32_t PixelsPerMetre(int dpi) {
  return dpi * kDotsPerMetreAt100Dpi / 100;
}

// 0, which stands for the default, when the DIB's value makes no sense.
std::uint16_t Dpi(std::int64_t pixelsPerMetre) {
  // The 64-bit parameter keeps the multiplication by 100 from overflowing for large header values.
  const std::int64_t dpi = pixelsPerMetre * 100 / kDotsPerMetreAt100Dpi;
  return dpi > 0 && dpi <= UINT16_MAX ? static_cast<std::uint16_t>(dpi) : 0;
}

// Needs a height above 0. Dividing the size avoids a product that could overflow: 1000 bytes for
// 30 rows allow 33 a row, so a length of 32 passes and 36 fails. The last row must be there at
// full length too.
bool RowsHoldImage(std::size_t size, std::size_t rowLength, const tag_IMAGEREC& image) {
  return rowLength >= static_cast<std::size_t>(BytesForPixels(image.width)) &&
         rowLength <= size / image.height;
}

ZrmResult ExportDib(const tag_IMAGEREC& image) {
  const std::size_t rowLength = Tavrenna::DibRowBytes(image.width, 1);
  const int mark = g_marking ? kDibMark : 0;
  // Only the stated size and width carry the mark. The block, the palette's place and the row
  // length follow the real values, so a reader must take the mark off before it computes anything.
  const BITMAPINFOHEADER header{.biSize = static_cast<std::uint32_t>(sizeof header + mark),
                                .biWidth = image.width + mark,
                                .biHeight = image.height,
                                .biBitCount = 1,
                                .biSizeImage = static_cast<std::uint32_t>(rowLength * image.height),
                                .biXPelsPerMeter = PixelsPerMetre(image.horizontalDpi),
                                .biYPelsPerMeter = PixelsPerMetre(image.verticalDpi),
                                .biClrUsed = std::size(kPalette)};

  Tavrenna::GlobalBlock block(
      Tavrenna::GlobalAlloc(sizeof header + sizeof kPalette + header.biSizeImage));
  const Tavrenna::LockedGlobal dib(block.Handle());
  if (!dib) return kErrNoMemory;
  const auto rows = Tavrenna::WriteDibHeader(dib.Bytes(), header, kPalette);
  const ZrmResult result = CopyRowsOut(rows, rowLength, GetImageHandle(image), kRowsBottomUp);
  // Release gives the block up to the caller, and only after the rows were copied.
  return result < 0 ? result : block.Release();
}

// The height must have been validated, as it is the divisor. A stated size of 1300 for 100 rows
// gives 13 bytes, rounded up to the DIB's multiple of four, 16. A stated size of 0, which
// uncompressed DIBs may have, falls back on the width.
std::size_t RowLength(const BITMAPINFOHEADER& header, int width) {
  const std::size_t stated = header.biSizeImage / header.biHeight;
  return stated != 0 ? Tavrenna::DibRowBytes(stated, 8) : Tavrenna::DibRowBytes(width, 1);
}

}  // namespace

void SetDibMarking(bool marked) {
  g_marking = marked;
}

Tavrenna::GlobalHandle ExportDibCore(ImageHandle image, ZrmResult* status) {
  return SplitOffStatus(OnImage(image, Access::kRead, ExportDib), status);
}

ZrmResult ImportDibCore(std::span<const std::uint8_t> dib) {
  std::optional<BITMAPINFOHEADER> header = Tavrenna::ReadDibHeader(dib);
  if (!header) return kErrBadArgument;
  if (header->biBitCount != 1) return kErrNotBitonal;
  if (header->biSize == sizeof *header + kDibMark) {
    header->biSize -= kDibMark;
    // A stated width below the mark becomes 0 rather than negative.
    header->biWidth = std::max(header->biWidth, kDibMark) - kDibMark;
  }

  tag_IMAGEREC record = DescribeImage(header->biWidth, header->biHeight);
  record.verticalDpi = Dpi(header->biYPelsPerMeter);
  record.horizontalDpi = Dpi(header->biXPelsPerMeter);
  const std::size_t rowsAt = header->biSize + sizeof kPalette;
  // Later steps rely on this: RowLength divides by the height, subspan needs `rowsAt` within the
  // DIB, and the palette is read without a further check. A header longer than the basic one is
  // accepted, since the palette is looked for at `biSize`.
  if (!HasValidGeometry(record) || header->biSize < sizeof *header || rowsAt > dib.size()) {
    return kErrBadArgument;
  }
  const std::span<const std::uint8_t> rows = dib.subspan(rowsAt);
  const std::size_t rowLength = RowLength(*header, record.width);
  if (!RowsHoldImage(rows.size(), rowLength, record)) return kErrBadArgument;

  ScopedImage image(NewImage(&record));
  if (!image) return image.Handle();
  if (const ZrmResult copied = CopyRowsIn(rows, rowLength, image.Handle()); copied < 0) {
    return copied;
  }
  // Only the red of the first palette entry is examined. The kit has black as 0, so a white first
  // entry means the pixels are the wrong way round.
  const bool zeroIsWhite = dib[header->biSize + offsetof(RGBQUAD, rgbRed)] == UINT8_MAX;
  if (zeroIsWhite) {
    InvertCore(*image);
    // CopyRowsIn whitened the padding before the inversion, so it has to be done again.
    WhitenRowPadding(*image);
  }
  return image.Release();
}

ZrmResult CopyRowsOut(std::span<std::uint8_t> rows, std::size_t rowLength, ImageHandle image,
                      int direction) {
  return OnImage(image, Access::kRead, [&](const tag_IMAGEREC& page) {
    if (!RowsHoldImage(rows.size(), rowLength, page)) return kErrBadArgument;
    // The shorter length protects both sides; if `rowLength` exceeds the stride, the remaining
    // bytes of the target row are left as they were.
    const std::size_t byteCount = std::min<std::size_t>(rowLength, page.stride);
    for (int y = 0; y < page.height; ++y) {
      // For 10 rows bottom-up, y = 0 goes to row 9. A direction of 0 counts as top-down.
      const int row = direction < 0 ? page.height - 1 - y : y;
      std::memcpy(&rows[row * rowLength], page.Row(y), byteCount);
    }
    return kOk;
  });
}

ZrmResult CopyRowsIn(std::span<const std::uint8_t> rows, std::size_t rowLength, ImageHandle image) {
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    if (!RowsHoldImage(rows.size(), rowLength, page)) return kErrBadArgument;
    for (int y = 0; y < page.height; ++y) {
      // Copies just the bytes that hold pixels. The last one may bring along stray bits right of
      // the width, which is why whitening follows.
      std::memcpy(page.Row(y), &rows[(page.height - 1 - y) * rowLength],
                  BytesForPixels(page.width));
    }
    WhitenRowPadding(page);
    return kOk;
  });
}

}  // namespace Ostrem
