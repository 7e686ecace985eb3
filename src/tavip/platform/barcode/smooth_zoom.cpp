// Each pixel becomes four. A quarter takes the colour of the two neighbours beside it when they
// agree and the two opposite ones have the other colour, for then an edge runs diagonally through
// the pixel. Straight edges and lone pixels stay as they are. Eight pixels are done at a time.
#include <algorithm>
#include <cstdint>

#include <tavip/platform/barcode/smooth_zoom.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna {
namespace {

// Moves bit n to bit 2n.
unsigned Spread(unsigned bits) {
  bits = (bits | bits << 4) & 0x0F0F;
  bits = (bits | bits << 2) & 0x3333;
  return (bits | bits << 1) & 0x5555;
}

// The upper or lower halves of a row's pixels; `near` is the row on that side.
void ZoomHalfRow(const std::uint8_t* row, const std::uint8_t* near, const std::uint8_t* far,
                 int width, std::span<std::uint8_t> zoomed) {
  const int last = (width - 1) / 8;
  const unsigned lastPixel = 0x80 >> (width - 1) % 8;
  for (int i = 0; i <= last; ++i) {
    // Beyond the ends of the row, the end pixels repeat.
    const unsigned centre = row[i];
    const unsigned left = centre >> 1 | (i > 0 ? row[i - 1] << 7 : centre & 0x80);
    const unsigned right = i < last ? centre << 1 | row[i + 1] >> 7
                                    : (centre << 1 & ~lastPixel) | (centre & lastPixel);
    const unsigned diagonal = (near[i] ^ far[i]) & (left ^ right);
    const auto quarter = [&](unsigned side) {
      const unsigned smoothed = diagonal & ~(side ^ near[i]);
      return Spread(((side & smoothed) | (centre & ~smoothed)) & 0xFF);
    };
    const unsigned pixels = quarter(left) << 1 | quarter(right);
    zoomed[2 * i] = pixels >> 8;
    zoomed[2 * i + 1] = pixels & 0xFF;
  }
}

}  // namespace

Bitmap SmoothZoom(const Bitmap& bitmap) {
  if (bitmap.GetPixelFormat() != PixelFormat::Format1bppIndexed) {
    throw ArgumentException("Only a 1-bit bitmap can be zoomed.", "bitmap");
  }
  const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
  Bitmap zoomed(2 * width, 2 * height, PixelFormat::Format1bppIndexed);
  zoomed.SetPalette(bitmap.GetPalette());
  zoomed.SetResolution(2 * bitmap.GetHorizontalResolution(), 2 * bitmap.GetVerticalResolution());

  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = bitmap.GetRow(y).data();
    const std::uint8_t* above = bitmap.GetRow(std::max(y - 1, 0)).data();
    const std::uint8_t* below = bitmap.GetRow(std::min(y + 1, height - 1)).data();
    ZoomHalfRow(row, above, below, width, zoomed.GetRow(2 * y));
    ZoomHalfRow(row, below, above, width, zoomed.GetRow(2 * y + 1));
  }
  return zoomed;
}

}  // namespace Tavrenna
