// A quarter turn is a transposition, with the rows either read from the bottom (clockwise) or
// written from the bottom (anticlockwise). It is done on tiles of 64 x 64 pixels, each held as 64
// words and transposed by swapping ever smaller quadrants; white tiles are skipped.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <tavip/kit/core/memory.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/turns.h>
#include <tavip/kit/core/words.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Ostrem {
namespace {

using Tile = std::array<Word, kWordBits>;

// In every square of twice `kSize` pixels, swaps the top right quadrant with the bottom left one.
template <int kSize>
void SwapQuadrants(Tile& tile) {
  constexpr Word kRightHalves = kWhiteWord / ((Word{1} << kSize) + 1);
  for (int square = 0; square < kWordBits; square += 2 * kSize) {
    for (int top = square; top < square + kSize; ++top) {
      const Word difference = (tile[top] ^ tile[top + kSize] >> kSize) & kRightHalves;
      tile[top] ^= difference;
      tile[top + kSize] ^= difference << kSize;
    }
  }
  if constexpr (kSize > 1) SwapQuadrants<kSize / 2>(tile);
}

// Rows that are taken in either order: the step is negative to go up.
struct RowWalk {
  std::uint8_t* first;
  std::ptrdiff_t step;

  std::uint8_t* operator[](int index) const { return first + index * step; }
};

RowWalk RowsOf(tag_IMAGEREC& image, bool fromBottom) {
  if (fromBottom) return {image.Row(image.height - 1), -image.stride};
  return {image.Row(0), image.stride};
}

// Column x of the `width` x `height` source becomes row x of the target, which starts out white.
TAVIP_HOT_LOOP void Transpose(RowWalk target, RowWalk source, int width, int height) {
  for (int y = 0; y < height; y += kWordBits) {
    const int rows = std::min(height - y, kWordBits);
    for (int x = 0; x < width; x += kWordBits) {
      Tile black{};
      Word anyBlack = 0;
      for (int i = 0; i < rows; ++i) anyBlack |= black[i] = BlackBits(source[y + i], x, width);
      if (anyBlack == 0) continue;

      SwapQuadrants<kWordBits / 2>(black);
      const int columns = std::min(width - x, kWordBits);
      for (int i = 0; i < columns; ++i) {
        StoreBytes(target[x + i] + y / 8, BytesForPixels(rows), ~black[i]);
      }
    }
  }
}

ZrmResult QuarterTurn(tag_IMAGEREC& image, bool clockwise) {
  const MemPtr<void> copy(MemDup(image.pixels, image.RowsSize()));
  if (!copy) return kErrNoMemory;
  tag_IMAGEREC source = image;
  source.pixels = static_cast<std::uint8_t*>(copy.get());

  std::swap(image.width, image.height);
  std::swap(image.stride, image.rotatedStride);
  std::memset(image.pixels, kWhiteByte, image.BufferSize());
  Transpose(RowsOf(image, !clockwise), RowsOf(source, clockwise), source.width, source.height);
  return 1;
}

// Fills `target` with the mirror image of `source`, and the rest of its last byte with white.
TAVIP_HOT_LOOP void MirrorRow(std::uint8_t* target, const std::uint8_t* source, int width) {
  for (int x = 0; x < width; x += kWordBits) {
    const int count = std::min(width - x, kWordBits);
    const Word mirrored = MirrorWord(LoadPixels(source, width - x - count, count));
    StoreBytes(target + x / 8, BytesForPixels(count),
               mirrored << (kWordBits - count) | ~LeftBits(count));
  }
}

}  // namespace

ZrmResult FlipHorzCore(tag_IMAGEREC& image) {
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(image.Row(top), image.Row(top + 1), image.Row(bottom));
  }
  return 1;
}

ZrmResult FlipVertCore(tag_IMAGEREC& image) {
  std::array<std::uint8_t, BytesForPixels(kMaxImageSize)> copy;
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(copy.data(), image.Row(y), BytesForPixels(image.width));
    MirrorRow(image.Row(y), copy.data(), image.width);
  }
  return 1;
}

ZrmResult Rotate90Core(tag_IMAGEREC& image) {
  return QuarterTurn(image, true);
}

ZrmResult Rotate270Core(tag_IMAGEREC& image) {
  return QuarterTurn(image, false);
}

ZrmResult Rotate90ByHandle(ImageHandle image) {
  return OnImage(image, Access::kReadWrite, Rotate90Core);
}

ZrmResult Rotate180ByHandle(ImageHandle image) {
  return OnImage(image, Access::kReadWrite, [](tag_IMAGEREC& page) {
    FlipVertCore(page);
    return Cancelled(page, kProgressTurn, 1) ? kErrCancelled : FlipHorzCore(page);
  });
}

ZrmResult Rotate270ByHandle(ImageHandle image) {
  return OnImage(image, Access::kReadWrite, Rotate270Core);
}

ZrmResult FlipHorz(ImageHandle image) {
  return WithImage("FlipHorz", image, Access::kReadWrite, FlipHorzCore);
}

ZrmResult FlipVert(ImageHandle image) {
  return WithImage("FlipVert", image, Access::kReadWrite, FlipVertCore);
}

ZrmResult Rotate90(ImageHandle image) {
  return WithImage("Rotate90", image, Access::kReadWrite, Rotate90Core);
}

ZrmResult Rotate180(ImageHandle image) {
  return Traced(0, "Rotate180", [&] { return Rotate180ByHandle(image); });
}

ZrmResult Rotate270(ImageHandle image) {
  return WithImage("Rotate270", image, Access::kReadWrite, Rotate270Core);
}

}  // namespace Ostrem
