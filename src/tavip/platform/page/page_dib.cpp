/*
 * Turns pages into packed DIBs and back. On the way out, AreaReader converts each row to a format
 * that DIBs have and DibCanvas supplies the block, header and colour table. On the way in, the
 * header is checked, the rows are viewed where they lie in the DIB, and ReorientPage makes the
 * page from that view.
 */
#include <cstdlib>
#include <vector>

#include <tavip/platform/page/area_reader.h>
#include <tavip/platform/page/page_dib.h>
#include <tavip/platform/page/page_operations.h>
#include <tavip/platform/page/resolution.h>
#include <tavip/platform/system/dib.h>

namespace Tavrenna {
namespace {

std::int32_t PixelsPerMetre(std::int32_t packed) {
  const int denominator = PackedDenominator(packed);
  if (denominator == 0) return 0;
  return PixelsPerMetreOfDpi(static_cast<double>(PackedNumerator(packed)) / denominator);
}

std::int32_t PackedDpi(std::int32_t pixelsPerMetre) {
  return PackResolution(DpiOfPixelsPerMetre(pixelsPerMetre), 1);
}

std::size_t PaletteSize(int bitsPerPixel) {
  return bitsPerPixel <= 8 ? std::size_t{1} << bitsPerPixel : 0;
}

GlobalBlock AllocateDib(int bitsPerPixel, std::uint64_t stride, int height) {
  // Also keeps the image size within the 32 bits of biSizeImage.
  if (stride * height > kMaxPageBytes) throw PageException(kTavmErrBadSize);
  GlobalBlock block(GlobalAlloc(sizeof(BITMAPINFOHEADER) +
                                PaletteSize(bitsPerPixel) * sizeof(RGBQUAD) + stride * height));
  if (!block) throw PageException(kTavmErrOutOfMemory);
  return block;
}

BITMAPINFOHEADER CheckedHeader(std::span<const std::uint8_t> dib) {
  const auto header = ReadDibHeader(dib);
  // A longer header passes; PageFromDib steps over it by its own biSize.
  if (!header || header->biSize < sizeof *header) throw PageException(ERR_BAD_ARGUMENT);
  const int bits = header->biBitCount;
  if (header->biCompression != BI_RGB ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    throw PageException(kTavmErrUnsupported);
  }
  // Takes 64 bits because the magnitude of -2147483648 does not fit in 32. After this check a
  // plain abs of the height is enough.
  const auto valid = [](std::int64_t side) { return side > 0 && side <= kMaxPageSide; };
  if (!valid(header->biWidth) || !valid(std::abs(std::int64_t{header->biHeight}))) {
    throw PageException(kTavmErrBadSize);
  }
  return *header;
}

}  // namespace

DibCanvas::DibCanvas(const Raster& model, int width, int height)
    : m_stride(DibRowBytes(width, model.format.BitsPerPixel())),
      m_block(AllocateDib(model.format.BitsPerPixel(), m_stride, height)),
      m_lock(m_block.Handle()) {
  std::vector<RGBQUAD> palette;
  // Grey pages get a colour table too: a DIB has no photometric tag, so only the table tells
  // whether 0 is black or white.
  if (model.format.samplesPerPixel == 1) {
    for (const Color color : ColorsOfValues(model.format, model.palette)) {
      palette.push_back({color.B, color.G, color.R});
    }
  }
  const BITMAPINFOHEADER header{
      .biWidth = width,
      .biHeight = height,
      .biBitCount = static_cast<std::uint16_t>(model.format.BitsPerPixel()),
      .biSizeImage = static_cast<std::uint32_t>(m_stride * height),
      .biXPelsPerMeter = PixelsPerMetre(model.xResolution),
      .biYPelsPerMeter = PixelsPerMetre(model.yResolution),
      .biClrUsed = static_cast<std::uint32_t>(palette.size())};
  m_rows = WriteDibHeader(m_lock.Bytes(), header, palette).data();
}

PageFormat DibFormatFor(PageFormat format) {
  if (!format.IsSupported()) throw PageException(kTavmErrUnsupported);
  if (format.samplesPerPixel > 1) return kBgrPage;
  if (format.bitsPerSample == 2) format.bitsPerSample = 4;
  return format;
}

GlobalBlock PageToDib(const Raster& page) {
  Raster model = page;
  model.format = DibFormatFor(page.format);
  AreaReader reader(page, model.format);
  // The rows hold the reader's values, so the table must be the reader's as well, not that of the
  // page.
  model.palette = &reader.Palette();
  DibCanvas dib(model, page.width, page.height);
  for (int y = 0; y < page.height; ++y) {
    reader.ReadRow(0, y, page.width, dib.Row(page.height - 1 - y));
  }
  return dib.Finish();
}

TavmPagePtr PageFromDib(std::span<const std::uint8_t> dib) {
  const BITMAPINFOHEADER header = CheckedHeader(dib);
  const int bits = header.biBitCount;
  const int height = std::abs(header.biHeight);
  const std::size_t stride = DibRowBytes(header.biWidth, bits);
  const std::size_t colorCount = header.biClrUsed != 0 ? header.biClrUsed : PaletteSize(bits);
  // The rows start after all the entries the header claims, though no more are read than an index
  // can reach. With 8 bits and a biClrUsed of 300, the rows follow 300 entries and 256 are read.
  const std::size_t rowsStart = header.biSize + colorCount * sizeof(RGBQUAD);
  // Must precede the subscripts below: the table ends where the rows start and there is at least
  // one row, so this one test covers both.
  if (rowsStart + stride * height > dib.size()) throw PageException(kTavmErrShortPage);

  const TavmColorMap palette =
      ReadQuads(&dib[header.biSize], std::min(colorCount, PaletteSize(bits)));
  const Raster rows{
      .format = bits <= 8 ? IndexedFormat(bits, palette) : PageFormat{bits / 8, 8, kPhotometricBgr},
      .width = header.biWidth,
      .height = height,
      .pixels = &dib[rowsStart],
      .stride = static_cast<std::ptrdiff_t>(stride),
      .palette = &palette,
      .xResolution = PackedDpi(header.biXPelsPerMeter),
      .yResolution = PackedDpi(header.biYPelsPerMeter)};
  // A positive height means that the bottom row is stored first, while pages run top-down.
  return ReorientPage(rows, {.flipTopBottom = header.biHeight > 0});
}

// With a count of 0 the pointer is not read, so it may be null. The fourth byte of an entry is
// skipped.
TavmColorMap ReadQuads(const std::uint8_t* quads, std::size_t count) {
  TavmColorMap colors(count);
  for (std::size_t i = 0; i < count; ++i)
    colors[i] = DecodePixel(kBgrPage, quads + i * sizeof(RGBQUAD));
  return colors;
}

}  // namespace Tavrenna
