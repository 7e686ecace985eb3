// Rows whose pixels are smaller than a byte. Bit 0 is the most significant bit of the first byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tavrenna {

// Copies `count` bits and leaves all other bits of `target` as they are.
void CopyBits(const std::uint8_t* source, std::size_t sourceBit, std::uint8_t* target,
              std::size_t targetBit, std::size_t count);

// Spreads the pixels from column `x` on to one byte each.
void UnpackSamples(const std::uint8_t* row, std::size_t x, std::size_t count, int bits,
                   std::uint8_t* values);

// The reverse, from the start of `row`; the rest of its last byte becomes zero.
void PackSamples(const std::uint8_t* values, std::size_t count, int bits, std::uint8_t* row);

// Complements bytes; `source` may be `target`.
void InvertBytes(const std::uint8_t* source, std::uint8_t* target, std::size_t count);

// The bits of a row's last byte that lie beyond its `rowBits`.
constexpr std::uint8_t PaddingMask(std::size_t rowBits) {
  return rowBits % 8 == 0 ? 0 : 0xFF >> rowBits % 8;
}

}  // namespace Tavrenna
