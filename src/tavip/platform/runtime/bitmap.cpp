/*
 * Builds and reads pictures held in memory at 1, 4, 8 or 24 bits per pixel. Both constructors pass
 * through CheckedStride before pixels are allocated, so later offsets rest on checked dimensions.
 * An indexed bitmap gets its full palette at once and SetPalette overwrites entries without
 * resizing, so an empty palette marks the 24-bit format, which GetPixel relies on.
 */
#include <algorithm>

#include <tavip/platform/runtime/bitmap.h>
#include <tavip/platform/runtime/exceptions.h>
#include <tavip/platform/runtime/huge_pages.h>

namespace Tavrenna {
namespace {

int CheckedStride(int width, int height, PixelFormat format) {
  constexpr std::int64_t kMaxStride = 0x7FFF'FFFF;
  constexpr std::int64_t kMaxBytes = 0xFFFF'FFFF;
  const int bits = static_cast<int>(format);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
    throw ArgumentException("The pixel format is not supported.", "format");
  }
  // Rounds up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, thus 8 units or 32 bytes.
  const std::int64_t stride = (std::int64_t{width} * bits + 31) / 32 * 4;
  // The stride is tested before the product, which therefore fits in 64 bits.
  if (width <= 0 || height <= 0 || stride > kMaxStride || stride * height > kMaxBytes) {
    throw ArgumentException("The bitmap would be empty or too large.");
  }
  return static_cast<int>(stride);
}

}  // namespace

std::string ToString(PixelFormat format) {
  const int bits = static_cast<int>(format);
  return "Format" + std::to_string(bits) + (bits > 8 ? "bppRgb" : "bppIndexed");
}

// The stride must be initialised before the pixels, because RowOffset multiplies by it.
Bitmap::Bitmap(int width, int height, PixelFormat format)
    : m_width(width),
      m_height(height),
      m_format(format),
      m_stride(CheckedStride(width, height, format)),
      m_pixels(LargeVector<std::uint8_t>(RowOffset(height))) {
  if (format == PixelFormat::Format24bppRgb) return;
  const int last = (1 << GetBitsPerPixel()) - 1;
  for (int index = 0; index <= last; ++index) {
    const auto level = static_cast<std::uint8_t>(index * 255 / last);
    m_palette.push_back(Color::FromRgb(level, level, level));
  }
}

Bitmap::Bitmap(int width, int height, std::ptrdiff_t stride, PixelFormat format,
               const std::uint8_t* scan0)
    : Bitmap(width, height, format) {
  if (!scan0) throw ArgumentNullException("scan0");
  const auto rowBytes = (std::ptrdiff_t{width} * GetBitsPerPixel() + 7) / 8;
  // A negative stride serves a source whose rows run upwards in memory from `scan0`; either way
  // its magnitude must cover a row's used bytes.
  if (stride < rowBytes && stride > -rowBytes) throw ArgumentOutOfRangeException("stride");
  for (int y = 0; y < height; ++y) std::copy_n(scan0 + y * stride, rowBytes, GetRow(y).data());
}

Color Bitmap::GetPixel(int x, int y) const {
  if (x < 0 || x >= m_width) throw ArgumentOutOfRangeException("x");
  if (y < 0 || y >= m_height) throw ArgumentOutOfRangeException("y");
  const int bits = GetBitsPerPixel();
  const std::size_t bit = static_cast<std::size_t>(x) * bits;
  const std::uint8_t* const pixel = &GetRow(y)[bit / 8];
  if (m_palette.empty()) return Color::FromRgb(pixel[2], pixel[1], pixel[0]);
  // The shift brings the pixel to the low end and the remainder drops its left neighbours. At 4
  // bits, x = 2 gives bit 8, so byte 1 is shifted by 4.
  return m_palette[(*pixel >> (8 - bits - bit % 8)) % m_palette.size()];
}

void Bitmap::SetPalette(const std::vector<Color>& colors) {
  if (colors.size() > m_palette.size()) {
    throw ArgumentException("The palette has more colours than the bitmap can use.", "colors");
  }
  std::copy(colors.begin(), colors.end(), m_palette.begin());
}

void Bitmap::SetResolution(double xDpi, double yDpi) {
  m_xDpi = xDpi;
  m_yDpi = yDpi;
}

}  // namespace Tavrenna
