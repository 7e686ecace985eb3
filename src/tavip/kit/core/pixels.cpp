/*
 * Whitens, mirrors and shifts the rows of an image within its own buffer. That buffer can hold
 * more rows than the image's height, and the shifts move pixels into and out of those spare rows.
 */
#include <algorithm>
#include <cstring>

#include <tavip/kit/core/bit_tables.h>
#include <tavip/kit/core/pixels.h>

namespace Ostrem {
namespace {

int BufferRows(const tag_IMAGEREC& image) {
  return image.rotatedStride * 8;
}

// How many of the image's rows still lie in the buffer when they are `count` rows further down.
int RowsLeftInBuffer(const tag_IMAGEREC& image, int count) {
  // With 100 rows in a 104-row buffer, a count of 3 leaves all 100, 10 leaves 94, and 104 or more
  // leaves none.
  return std::clamp(BufferRows(image) - count, 0, image.height);
}

void MoveRows(tag_IMAGEREC& image, int to, int from, int rows) {
  // Source and target overlap when the shift is smaller than the number of rows, hence memmove.
  if (rows > 0) std::memmove(image.Row(to), image.Row(from), image.Row(rows) - image.Row(0));
}

}  // namespace

void WhitenRowPadding(tag_IMAGEREC& image) {
  for (int y = 0; y < image.height; ++y) {
    FillBits(image.Row(y), image.width, image.stride * 8, kWhiteByte);
  }
}

void WhitenSpareRows(tag_IMAGEREC& image) {
  std::fill(image.Row(image.height), image.Row(BufferRows(image)), kWhiteByte);
}

void ReverseRowBits(tag_IMAGEREC& image) {
  std::transform(image.Row(0), image.Row(image.height), image.Row(0),
                 [](std::uint8_t byte) { return kBitReverse[byte]; });
}

void ShiftRowsDown(tag_IMAGEREC& image, int count) {
  if (count > 0) MoveRows(image, count, 0, RowsLeftInBuffer(image, count));
}

void ShiftRowsUp(tag_IMAGEREC& image, int count) {
  if (count <= 0) return;
  const int rows = RowsLeftInBuffer(image, count);
  MoveRows(image, 0, count, rows);
  // These rows had no source inside the buffer and would otherwise keep their old pixels.
  std::fill(image.Row(rows), image.Row(image.height), kWhiteByte);
}

}  // namespace Ostrem
