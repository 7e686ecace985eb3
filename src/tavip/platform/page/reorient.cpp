// Every reorientation is a copy, a mirror or a transposition of a raster whose rows are taken from
// the top or from the bottom, written to rows taken from the top or from the bottom. Transposition
// works in tiles, so that the rows on both sides stay in the cache.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <tavip/platform/page/bit_rows.h>
#include <tavip/platform/page/page_operations.h>

namespace Tavrenna {
namespace {

// Rows to write to. With a negative stride, row 0 is the last one in memory and the rows are
// filled upwards.
struct TargetRows {
  std::uint8_t* first;
  std::ptrdiff_t stride;

  std::uint8_t* Row(int y) const { return first + y * stride; }
};

Raster UpsideDown(Raster raster) {
  // The last row must be found before the stride is negated, as Row uses it. For 3 rows with a
  // stride of 10, pixels moves on by 20 and the stride becomes -10, so Row(2) is the former top
  // row. No pixel is copied, and the height must be at least 1.
  raster.pixels = raster.Row(raster.height - 1);
  raster.stride = -raster.stride;
  return raster;
}

// Moves the pixel at column x of row y to column y of row x. The innermost loop goes down a source
// column and along a target row; tiles at the right and bottom edges are cut to what is left.
template <std::size_t kBytes>
void TransposePixels(const Raster source, const TargetRows target) {
  constexpr int kTile = 64;
  for (int left = 0; left < source.width; left += kTile) {
    const int right = std::min(left + kTile, source.width);
    for (int top = 0; top < source.height; top += kTile) {
      const int rows = std::min(kTile, source.height - top);
      for (int x = left; x < right; ++x) {
        const std::uint8_t* const from = source.Row(top) + x * kBytes;
        std::uint8_t* const to = target.Row(x) + top * kBytes;
        for (int i = 0; i < rows; ++i)
          std::memcpy(to + i * kBytes, from + i * source.stride, kBytes);
      }
    }
  }
}

// Eight rows of eight bits, the first in the top byte: swaps ever larger squares over the diagonal.
constexpr std::uint64_t Transpose8x8(std::uint64_t bits) {
  // Exchanges each bit under the mask with the one `distance` places higher: where the two differ,
  // both are flipped. Column 1 of row 0 is bit 62 and column 0 of row 1 is bit 55, hence the 7 for
  // single bits; squares of two and four take 14 and 28.
  const auto swap = [&](int distance, std::uint64_t mask) {
    const std::uint64_t differing = (bits ^ bits >> distance) & mask;
    bits ^= differing ^ differing << distance;
  };
  swap(7, 0x00AA'00AA'00AA'00AA);
  swap(14, 0x0000'CCCC'0000'CCCC);
  swap(28, 0x0000'0000'F0F0'F0F0);
  return bits;
}

void TransposeBits(const Raster source, const TargetRows target) {
  for (int top = 0; top < source.height; top += 8) {
    const int rows = std::min(8, source.height - top);
    for (int left = 0; left < source.width; left += 8) {
      // Rows missing below the last full eight stay zero, which leaves the unused bits at the end
      // of each target row zero.
      std::uint64_t block = 0;
      for (int i = 0; i < rows; ++i) {
        block |= std::uint64_t{source.Row(top + i)[left / 8]} << (56 - 8 * i);
      }
      block = Transpose8x8(block);
      // Each byte of the block is now one source column. Columns past the width are only padding
      // and have no target row, so they must not be written.
      const int columns = std::min(8, source.width - left);
      for (int i = 0; i < columns; ++i) {
        target.Row(left + i)[top / 8] = static_cast<std::uint8_t>(block >> (56 - 8 * i));
      }
    }
  }
}

// For pixels of 2 or 4 bits: each source column is gathered as one byte per value, then packed
// into a target row.
void TransposeSamples(const Raster& source, const TargetRows& target) {
  const int bits = source.format.bitsPerSample;
  std::vector<std::uint8_t> column(source.height);
  for (int x = 0; x < source.width; ++x) {
    for (int y = 0; y < source.height; ++y) column[y] = GetSample(source.Row(y), x, bits);
    PackSamples(column.data(), column.size(), bits, target.Row(x));
  }
}

void Transpose(const Raster& source, const TargetRows& target) {
  switch (source.format.BitsPerPixel()) {
    case 1:
      return TransposeBits(source, target);
    case 8:
      return TransposePixels<1>(source, target);
    case 24:
      return TransposePixels<3>(source, target);
    case 32:
      return TransposePixels<4>(source, target);
    default:
      return TransposeSamples(source, target);
  }
}

template <std::size_t kBytes>
void MirrorPixels(const Raster source, const TargetRows target) {
  for (int y = 0; y < source.height; ++y) {
    // Pixels move as a whole, so their samples keep their order. With 4 pixels of 3 bytes, the
    // last starts at byte 9 and the steps go to 6, 3 and 0.
    const std::uint8_t* const last = source.Row(y) + (source.width - 1) * kBytes;
    std::uint8_t* const to = target.Row(y);
    for (int x = 0; x < source.width; ++x) std::memcpy(to + x * kBytes, last - x * kBytes, kBytes);
  }
}

// For pixels smaller than a byte. Reversing the bits of the packed row would move its padding to
// the front: 10 pixels of 1 bit leave 6 unused bits in the second byte. Unpacking just the values
// avoids that.
void MirrorSamples(const Raster& source, const TargetRows& target) {
  const int bits = source.format.bitsPerSample;
  std::vector<std::uint8_t> values(source.width);
  for (int y = 0; y < source.height; ++y) {
    UnpackSamples(source.Row(y), 0, values.size(), bits, values.data());
    std::reverse(values.begin(), values.end());
    PackSamples(values.data(), values.size(), bits, target.Row(y));
  }
}

void Mirror(const Raster& source, const TargetRows& target) {
  switch (source.format.BitsPerPixel()) {
    case 8:
      return MirrorPixels<1>(source, target);
    case 24:
      return MirrorPixels<3>(source, target);
    case 32:
      return MirrorPixels<4>(source, target);
    default:
      return MirrorSamples(source, target);
  }
}

}  // namespace

// The flips apply to the result, after any swap of axes. Top to bottom is done by filling the
// target rows from the bottom. Left to right on swapped axes is done by reading the source from
// its last row, since source rows become target columns; the two together make a clockwise quarter
// turn, with the top left pixel going to the top right.
TavmPagePtr ReorientPage(const Raster& source, Reorientation how) {
  if (!how.swapAxes && !how.flipLeftRight) {
    return CopyToPage(how.flipTopBottom ? UpsideDown(source) : source);
  }

  // Serves only as a model for the canvas; its pixels and stride still describe the source as it
  // was.
  Raster shape = source;
  if (how.swapAxes) {
    std::swap(shape.width, shape.height);
    std::swap(shape.xResolution, shape.yResolution);
  }
  PageCanvas result(shape, shape.format, shape.width, shape.height);
  const auto stride = static_cast<std::ptrdiff_t>(result.RowBytes());
  const TargetRows target = how.flipTopBottom ? TargetRows{result.Row(shape.height - 1), -stride}
                                              : TargetRows{result.Row(0), stride};
  if (how.swapAxes) {
    Transpose(how.flipLeftRight ? UpsideDown(source) : source, target);
  } else {
    Mirror(source, target);
  }
  return result.Finish();
}

}  // namespace Tavrenna
