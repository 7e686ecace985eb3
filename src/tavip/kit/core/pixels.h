// Single pixels, and the upkeep of an image's buffer. All of these need a prepared record.
#pragma once

#include <cstdint>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/image_record.h>

namespace Ostrem {

// Outside the image everything is white and stays so.
inline bool IsBlackAt(const tag_IMAGEREC& image, int x, int y) {
  return image.Contains(x, y) && IsBlack(image.Row(y), x);
}

inline void SetBlackAt(tag_IMAGEREC& image, int x, int y) {
  if (image.Contains(x, y)) image.Row(y)[x >> 3] &= ~(0x80 >> (x & 7));
}

inline void SetWhiteAt(tag_IMAGEREC& image, int x, int y) {
  if (image.Contains(x, y)) image.Row(y)[x >> 3] |= 0x80 >> (x & 7);
}

struct RowPadding {
  int byteCount;      // the bytes that hold pixels
  std::uint8_t mask;  // the bits of the last of them that lie right of the width
};

constexpr RowPadding RowPadMask(int width) {
  return {BytesForPixels(width), static_cast<std::uint8_t>((1 << (-width & 7)) - 1)};
}

// Whitens what lies right of the width, and the buffer's rows below the height.
void WhitenRowPadding(tag_IMAGEREC& image);
void WhitenSpareRows(tag_IMAGEREC& image);

// Reverses the order of the bits in every byte of every row.
void ReverseRowBits(tag_IMAGEREC& image);

// Row i goes to row i + count, or comes from it, for all rows of the image. The buffer's spare
// rows take part; what would leave the buffer is lost, and what would come from outside is white.
void ShiftRowsDown(tag_IMAGEREC& image, int count);
void ShiftRowsUp(tag_IMAGEREC& image, int count);

}  // namespace Ostrem
