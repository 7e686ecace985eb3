// A picture in memory, laid out as graphics libraries expect it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <tavip/platform/runtime/color.h>

namespace Tavrenna {

// The value is the number of bits in a pixel.
enum class PixelFormat {
  Format1bppIndexed = 1,
  Format4bppIndexed = 4,
  Format8bppIndexed = 8,
  Format24bppRgb = 24,  // In memory: blue, green, red.
};

std::string ToString(PixelFormat format);

// Owns its pixels. Rows run top-down and are padded to a multiple of four bytes; within a byte the
// leftmost pixel has the most significant bits.
class Bitmap {
 public:
  // All zero, with a palette from black to white if indexed, and no resolution. Throws
  // ArgumentException for a size that is not positive or too large to hold.
  Bitmap(int width, int height, PixelFormat format);
  // A copy of the rows that start at `scan0` and lie `stride` bytes apart.
  Bitmap(int width, int height, std::ptrdiff_t stride, PixelFormat format,
         const std::uint8_t* scan0);

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  PixelFormat GetPixelFormat() const { return m_format; }
  int GetBitsPerPixel() const { return static_cast<int>(m_format); }
  int GetStride() const { return m_stride; }

  // The top row, which the others follow.
  std::uint8_t* GetScan0() { return m_pixels.data(); }
  const std::uint8_t* GetScan0() const { return m_pixels.data(); }
  // Row y with its padding; y is not checked.
  std::span<std::uint8_t> GetRow(int y) { return {GetScan0() + RowOffset(y), RowOffset(1)}; }
  std::span<const std::uint8_t> GetRow(int y) const {
    return {GetScan0() + RowOffset(y), RowOffset(1)};
  }
  // Throws ArgumentOutOfRangeException outside the bitmap.
  Color GetPixel(int x, int y) const;

  // One colour for each index; empty for 24 bits.
  const std::vector<Color>& GetPalette() const { return m_palette; }
  // Replaces the leading entries. Throws ArgumentException for more colours than indexes.
  void SetPalette(const std::vector<Color>& colors);

  // In dots per inch; 0 when unknown.
  double GetHorizontalResolution() const { return m_xDpi; }
  double GetVerticalResolution() const { return m_yDpi; }
  void SetResolution(double xDpi, double yDpi);

 private:
  std::size_t RowOffset(int y) const { return static_cast<std::size_t>(y) * m_stride; }

  int m_width;
  int m_height;
  PixelFormat m_format;
  int m_stride;
  std::vector<std::uint8_t> m_pixels;
  std::vector<Color> m_palette;
  double m_xDpi = 0;
  double m_yDpi = 0;
};

}  // namespace Tavrenna
