// The packed device-independent bitmap: a header, a palette and the pixel rows in one block.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Tavrenna {

inline constexpr std::uint32_t BI_RGB = 0;  // biCompression of plain rows

struct BITMAPINFOHEADER {
  std::uint32_t biSize = 40;  // the palette starts this many bytes into the block
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // positive when the rows are stored bottom-up
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = BI_RGB;
  std::uint32_t biSizeImage = 0;  // bytes of pixel rows; may be 0
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

struct RGBQUAD {
  std::uint8_t rgbBlue = 0;
  std::uint8_t rgbGreen = 0;
  std::uint8_t rgbRed = 0;
  std::uint8_t rgbReserved = 0;
};

static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(RGBQUAD) == 4 &&
                  std::endian::native == std::endian::little,
              "these records are copied to and from DIBs as they lie in memory");

inline constexpr RGBQUAD kBlackQuad{0, 0, 0};
inline constexpr RGBQUAD kWhiteQuad{255, 255, 255};

// The length of a DIB row, which is padded to whole 32-bit words.
constexpr std::size_t DibRowBytes(std::size_t width, std::size_t bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

// The header at the start of `dib`, unchecked; nothing when the block is too short to hold one.
std::optional<BITMAPINFOHEADER> ReadDibHeader(std::span<const std::uint8_t> dib);

// Writes the header and the palette to the start of `dib` and returns the rest of the block, where
// the rows go. Writes and returns nothing when they do not fit.
std::span<std::uint8_t> WriteDibHeader(std::span<std::uint8_t> dib, const BITMAPINFOHEADER& header,
                                       std::span<const RGBQUAD> palette);

}  // namespace Tavrenna
