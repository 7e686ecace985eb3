// Pixel-level helpers that the inner loops of the library share.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Calls `action` with the channel count as a compile-time constant, so that its loops unroll.
template <typename Action>
void WithPixelSize(int channels, Action action) {
  switch (channels) {
    case kColour:
      return action(std::integral_constant<int, kColour>{});
    case kColourAndAlpha:
      return action(std::integral_constant<int, kColourAndAlpha>{});
    default:
      return action(std::integral_constant<int, kGrey>{});
  }
}

// The grey level of a blue, green, red pixel by 8-bit weights, whose sum fits 16-bit vector lanes.
constexpr std::uint8_t CoarseGrey(const std::uint8_t* pixel) {
  return static_cast<std::uint16_t>(29 * pixel[0] + 150 * pixel[1] + 77 * pixel[2]) >> 8;
}

// Unpacks 0xRRGGBB into three bytes, red first.
inline void StoreRgb(std::uint8_t* pixel, std::uint32_t rgb) {
  pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
  pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
  pixel[2] = static_cast<std::uint8_t>(rgb);
}

// Copies the pixels that lie `offsets` bytes after `source` to `target`, one after another.
inline void GatherPixels(const std::uint8_t* source, std::span<const std::ptrdiff_t> offsets,
                         int channels, std::uint8_t* target) {
  WithPixelSize(channels, [=](auto size) {
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      std::memcpy(target + i * size, source + offsets[i], size);
    }
  });
}

// The rows from `Radius` above one row to `Radius` below it.
template <int Radius>
using RowWindow = std::array<const std::uint8_t*, 2 * Radius + 1>;

// Filters an image in place: calls rewrite(y, window) from top to bottom, and `rewrite` may change
// row y. The window shows the rows as they were, with the first and last repeated beyond the image.
// Only a few rows are saved, since the first touch of a second image costs more than most filters.
template <int Radius, typename Rewrite>
void RewriteRows(RawImage& image, Rewrite rewrite) {
  if (image.IsEmpty()) return;
  std::array<std::vector<std::uint8_t>, Radius + 1> saved;
  for (int y = 0; y < image.Height(); ++y) {
    saved[y % saved.size()].assign(image.Row(y), image.Row(y + 1));
    RowWindow<Radius> window;
    for (int i = -Radius; i <= Radius; ++i) {
      const int row = Clamp(y + i, 0, image.Height() - 1);
      window[Radius + i] = row <= y ? saved[row % saved.size()].data() : image.Row(row);
    }
    rewrite(y, window);
  }
}

}  // namespace TavIpLib::Photo
