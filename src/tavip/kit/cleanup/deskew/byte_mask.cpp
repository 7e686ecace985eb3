/*
 * Unpacks packed pixels into bytes; the second function reduces the first one's count to a yes or
 * no.
 */
#include <algorithm>

#include <tavip/kit/cleanup/deskew/byte_mask.h>
#include <tavip/kit/core/bit_row.h>

namespace Ostrem {

int RowToByteMask(const tag_IMAGEREC& image, int y, std::span<std::uint8_t> mask) {
  std::fill(mask.begin(), mask.end(), 0);
  if (!image.Contains(0, y)) return 0;
  // This limits the count too: 100 pixels and a 64 byte mask count only the first 64.
  const int width = static_cast<int>(std::min<std::size_t>(image.width, mask.size()));
  const std::uint8_t* row = image.Row(y);
  for (int x = 0; x < width; ++x) mask[x] = IsBlack(row, x);
  return CountBlackInRange(0, width, row);
}

int RowRunsToByteMask(const tag_IMAGEREC& image, int y, std::span<std::uint8_t> mask) {
  return RowToByteMask(image, y, mask) > 0 ? 1 : 0;
}

}  // namespace Ostrem
