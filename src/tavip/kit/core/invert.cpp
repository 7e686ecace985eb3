/*
 * Inverts an image in place or reports how black it is, as the mode argument chooses. The two
 * entry points that take a handle only resolve it, asking for read and write access in every mode,
 * and leave the work to InvertCore. The count of black pixels serves both as a result and as the
 * basis of the share that decides whether a dark image is inverted.
 */
#include <bit>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/invert.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Ostrem {
namespace {

TAVIP_HOT_LOOP void InvertBytes(std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[i] = ~bytes[i];
}

TAVIP_HOT_LOOP int CountBlackOverWhite(const std::uint8_t* row, const std::uint8_t* below,
                                       int width) {
  int count = 0;
  for (int x = 0; x < width; x += kWordBits) {
    // A vertical black stroke counts once per column, at its lower end, because only there is the
    // pixel below white.
    count += std::popcount(BlackBits(row, x, width) & ~BlackBits(below, x, width));
  }
  return count;
}

int BlackShare(const tag_IMAGEREC& image) {
  const std::int64_t area = std::int64_t{image.width} * image.height;
  // Adding the area before dividing by twice the area rounds halves up: 1 black pixel of 8 gives
  // (200 + 8) / 16 = 13. The 64-bit factor keeps the product from overflowing int.
  return static_cast<int>((CountBlack(image) * std::int64_t{200} + area) / (2 * area));
}

}  // namespace

int CountBlack(const tag_IMAGEREC& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) count += CountBlackInRange(0, image.width, image.Row(y));
  return count;
}

int CountVertTransitions(const tag_IMAGEREC& image) {
  int count = CountBlackInRange(0, image.width, image.Row(image.height - 1));
  for (int y = 0; y + 1 < image.height; ++y) {
    count += CountBlackOverWhite(image.Row(y), image.Row(y + 1), image.width);
  }
  return count;
}

ZrmResult InvertCore(tag_IMAGEREC& image, int mode, int threshold) {
  if (mode == kMeasureBlackShare) return BlackShare(image);
  if (mode == kMeasureBlackCount) return CountBlack(image);
  // A threshold below 1 would be met by any share, so the count is skipped.
  const bool invert = mode == kInvertAlways ||
                      (mode == kInvertIfDark && (threshold < 1 || BlackShare(image) >= threshold));
  if (invert) InvertBytes(image.pixels, image.RowsSize());
  return invert ? 1 : 0;
}

ZrmResult InvertByHandle(ImageHandle image, int mode, int threshold) {
  return OnImage(image, Access::kReadWrite,
                 [&](tag_IMAGEREC& page) { return InvertCore(page, mode, threshold); });
}

ZrmResult Invert(int handle, int mode, int threshold) {
  return WithWorkImage("Invert", handle, Access::kReadWrite,
                       [&](tag_IMAGEREC& page) { return InvertCore(page, mode, threshold); });
}

}  // namespace Ostrem
