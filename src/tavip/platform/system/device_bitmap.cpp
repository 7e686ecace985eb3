/*
 * Keeps bitmaps in one table behind a mutex and names them by handle. CreateBitmap checks size and
 * depth, then stores an immutable copy with a complete palette, so that ColourAt can look up an
 * index without a check. Callers of FindBitmap share ownership of that copy. ToMonochromeDibRows
 * works on such a bitmap alone and never touches the table or its mutex.
 */
#include <algorithm>
#include <mutex>
#include <new>

#include <tavip/platform/runtime/immortal.h>
#include <tavip/platform/system/device_bitmap.h>
#include <tavip/platform/system/handle_table.h>

namespace Tavrenna {
namespace {

struct Bitmaps {
  std::mutex mutex;
  HandleTable<std::shared_ptr<const DeviceBitmap>> table;
};

Bitmaps& TheBitmaps() {
  static Immortal<Bitmaps> bitmaps;
  return *bitmaps;
}

std::vector<RGBQUAD> FullPalette(int bitsPerPixel, std::span<const RGBQUAD> given) {
  std::vector<RGBQUAD> palette(bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0);
  for (std::size_t index = 0; index < palette.size(); ++index) {
    const auto grey = static_cast<std::uint8_t>(index * 255 / (palette.size() - 1));
    // Indices beyond the given palette get a grey by their place: 0 and 255 with 1 bit, the index
    // itself with 8 bits.
    palette[index] = index < given.size() ? given[index] : RGBQUAD{grey, grey, grey};
  }
  return palette;
}

RGBQUAD ColourAt(const DeviceBitmap& bitmap, const std::uint8_t* row, std::size_t x) {
  // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
  if (bitmap.bitsPerPixel == 1) return bitmap.palette[row[x / 8] >> (7 - x % 8) & 1];
  if (bitmap.bitsPerPixel == 8) return bitmap.palette[row[x]];
  const std::uint8_t* pixel = row + x * (bitmap.bitsPerPixel / 8);
  return {pixel[0], pixel[1], pixel[2]};
}

bool IsNearerToBlack(RGBQUAD colour) {
  // Compares the mean of the channels with half of 255: a sum of 382 is black, 383 is white.
  return 2 * (colour.rgbRed + colour.rgbGreen + colour.rgbBlue) < 3 * 255;
}

}  // namespace

BitmapHandle CreateBitmap(int width, int height, int bitsPerPixel,
                          std::span<const std::uint8_t> bits, std::span<const RGBQUAD> palette) {
  const bool knownDepth =
      bitsPerPixel == 1 || bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32;
  if (width < 1 || height < 1 || !knownDepth) return 0;
  DeviceBitmap bitmap{width, height, bitsPerPixel};
  const std::size_t size = bitmap.WidthBytes() * height;
  if (bits.size() < size) return 0;

  try {
    bitmap.palette = FullPalette(bitsPerPixel, palette);
    bitmap.bits.assign(bits.begin(), bits.begin() + size);
    Bitmaps& bitmaps = TheBitmaps();
    const std::lock_guard lock(bitmaps.mutex);
    return bitmaps.table.Add(std::make_shared<const DeviceBitmap>(std::move(bitmap)));
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

std::shared_ptr<const DeviceBitmap> FindBitmap(BitmapHandle handle) {
  Bitmaps& bitmaps = TheBitmaps();
  const std::lock_guard lock(bitmaps.mutex);
  const auto* found = bitmaps.table.Find(handle);
  // The pointer is copied while the mutex is still held; after that the table may drop its own.
  return found ? *found : nullptr;
}

bool DeleteBitmap(BitmapHandle handle) {
  Bitmaps& bitmaps = TheBitmaps();
  const std::lock_guard lock(bitmaps.mutex);
  return bitmaps.table.Remove(handle);
}

std::vector<std::uint8_t> ToMonochromeDibRows(const DeviceBitmap& bitmap) {
  const std::size_t rowBytes = DibRowBytes(bitmap.width, 1);
  std::vector<std::uint8_t> rows(rowBytes * bitmap.height, 0xFF);
  for (int y = 0; y < bitmap.height; ++y) {
    // The two sides need their own strides: at 1 bit and a width of 10, a source row takes 2 bytes
    // and a DIB row 4.
    const std::uint8_t* source = &bitmap.bits[y * bitmap.WidthBytes()];
    std::uint8_t* target = &rows[(bitmap.height - 1 - y) * rowBytes];
    for (int x = 0; x < bitmap.width; ++x) {
      if (IsNearerToBlack(ColourAt(bitmap, source, x))) target[x / 8] &= ~(0x80 >> x % 8);
    }
  }
  return rows;
}

}  // namespace Tavrenna
