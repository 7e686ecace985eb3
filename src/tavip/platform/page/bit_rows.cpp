/*
 * Converts between packed pixels and one byte for each, and copies runs of bits between any two
 * bit positions. One-bit pixels are handled eight at a time by a multiplication with kDiagonal,
 * the rest one by one through GetSample and PutSample. Bits are cleared before PutSample writes
 * them, in CopyBit as in PackSamples.
 */
#include <algorithm>
#include <bit>
#include <cstring>

#include <tavip/platform/page/bit_rows.h>
#include <tavip/platform/page/raster.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Tavrenna {
namespace {

static_assert(std::endian::native == std::endian::little, "eight pixels are handled as one word");

// A multiplication by this adds copies of a word shifted by 0, 9, ... 63 bits. They never collide,
// and they carry the bits of one byte to the tops of eight bytes, or the bottoms of eight to one.
constexpr std::uint64_t kDiagonal = 0x8040'2010'0804'0201;
constexpr std::uint64_t kLowBits = 0x0101'0101'0101'0101;

void CopyBit(const std::uint8_t* source, std::size_t sourceBit, std::uint8_t* target,
             std::size_t targetBit) {
  target[targetBit / 8] &= static_cast<std::uint8_t>(~(0x80 >> targetBit % 8));
  PutSample(target, targetBit, 1, GetSample(source, sourceBit, 1));
}

// `shift` is 1 to 7. Each target byte joins two source bytes, so source[count] is read too: at
// shift 3, 0x1F and 0xE0 give 0xFF.
TAVIP_HOT_LOOP void CopyShifted(const std::uint8_t* source, unsigned shift, std::uint8_t* target,
                                std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    target[i] = static_cast<std::uint8_t>(source[i] << shift | source[i + 1] >> (8 - shift));
  }
}

}  // namespace

void CopyBits(const std::uint8_t* source, std::size_t sourceBit, std::uint8_t* target,
              std::size_t targetBit, std::size_t count) {
  // Single bits bring the target to a byte boundary: from bit 6, a count of 20 takes 2 bits, then
  // 2 whole bytes, then 2 bits.
  for (; count > 0 && targetBit % 8 != 0; --count)
    CopyBit(source, sourceBit++, target, targetBit++);

  const std::size_t bytes = count / 8;
  if (sourceBit % 8 == 0) {
    std::copy_n(source + sourceBit / 8, bytes, target + targetBit / 8);
  } else {
    CopyShifted(source + sourceBit / 8, sourceBit % 8, target + targetBit / 8, bytes);
  }
  for (std::size_t i = bytes * 8; i < count; ++i) {
    CopyBit(source, sourceBit + i, target, targetBit + i);
  }
}

void UnpackSamples(const std::uint8_t* row, std::size_t x, std::size_t count, int bits,
                   std::uint8_t* values) {
  std::size_t i = 0;
  if (bits == 1) {
    for (; i < count && (x + i) % 8 != 0; ++i) values[i] = GetSample(row, x + i, 1);
    for (; i + 8 <= count; i += 8) {
      // The row must be at a byte boundary here, which the loop above sees to. Pixel n is bit 7 -
      // n; its copy shifted by 9n lands on bit 8n + 7, the top of byte n.
      const std::uint64_t eight = (row[(x + i) / 8] * kDiagonal) >> 7 & kLowBits;
      std::memcpy(values + i, &eight, sizeof eight);
    }
  }
  for (; i < count; ++i) values[i] = GetSample(row, x + i, bits);
}

void PackSamples(const std::uint8_t* values, std::size_t count, int bits, std::uint8_t* row) {
  std::size_t i = 0;
  if (bits == 1) {
    for (; i + 8 <= count; i += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, values + i, sizeof eight);
      // Values must be 0 or 1, as higher bits would spill into other pixels. A lone 1 in the first
      // value gives 0x80.
      row[i / 8] = static_cast<std::uint8_t>((eight * kDiagonal) >> 56);
    }
  }
  std::fill(row + i / 8, row + (count * bits + 7) / 8, 0);
  for (; i < count; ++i) PutSample(row, i, bits, values[i]);
}

TAVIP_HOT_LOOP void InvertBytes(const std::uint8_t* source, std::uint8_t* target,
                                std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) target[i] = static_cast<std::uint8_t>(~source[i]);
}

}  // namespace Tavrenna
