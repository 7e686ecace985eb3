// Bitmaps that are handed around by handle, for display and for the clipboard.
// Every function may be called from any thread; a handle that names no bitmap is harmless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <tavip/platform/system/dib.h>

namespace Tavrenna {

// A small positive number; 0 names no bitmap.
using BitmapHandle = std::int32_t;

struct DeviceBitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;          // 1 or 8 (palette indices), 24 or 32 (blue, green, red); one plane
  std::vector<RGBQUAD> palette;  // an entry for every index
  std::vector<std::uint8_t> bits;  // rows top-down

  // The length of a row, which is padded to whole 16-bit words.
  std::size_t WidthBytes() const {
    return (static_cast<std::size_t>(width) * bitsPerPixel + 15) / 16 * 2;
  }
};

// A new bitmap holding a copy of `bits`, to be released with DeleteBitmap. Without a palette the
// indices run from black to white. 0 when the size or depth is not valid, `bits` is too short or
// there is not enough memory.
BitmapHandle CreateBitmap(int width, int height, int bitsPerPixel,
                          std::span<const std::uint8_t> bits,
                          std::span<const RGBQUAD> palette = {});

// Null when there is no such bitmap. What is returned outlives DeleteBitmap.
std::shared_ptr<const DeviceBitmap> FindBitmap(BitmapHandle handle);

// False when there is no such bitmap.
bool DeleteBitmap(BitmapHandle handle);

// The rows of a 1-bit DIB of the bitmap, bottom-up, each pixel taken to the nearer of black (0) and
// white (1). The padding of the rows is white.
std::vector<std::uint8_t> ToMonochromeDibRows(const DeviceBitmap& bitmap);

}  // namespace Tavrenna
