// Tables for code that looks at a row one byte at a time. The compiler builds them, so they need
// no start-up and cannot fail. Position 0 is the most significant bit, the leftmost pixel; a 0 bit
// is black. Longer stretches are faster with bit_row.h.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace Ostrem {

using ByteTable = std::array<std::uint8_t, 256>;
using MaskRow = std::array<std::uint8_t, 8>;

inline constexpr MaskRow kKeepFrom = {0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
inline constexpr MaskRow kKeepBefore = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE};

struct BitTables {
  ByteTable blackCount;
  ByteTable whiteCount;
  ByteTable leadingBlack;   // black pixels before the first white one
  ByteTable trailingBlack;  // black pixels after the last white one
};

struct MaskTables {
  std::array<MaskRow, 8> span;            // ANDing span[i][j] paints positions i..j-1 black
  MaskRow from;                           // positions i..7 set
  MaskRow before;                         // positions 0..i-1 set
  std::array<std::uint32_t, 8> wideFrom;  // `from` with all the higher bits set
};

constexpr BitTables InitBitTables() {
  BitTables tables{};
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    tables.whiteCount[value] = std::popcount(byte);
    tables.blackCount[value] = 8 - std::popcount(byte);
    tables.leadingBlack[value] = std::countl_zero(byte);
    tables.trailingBlack[value] = std::countr_zero(byte);
  }
  return tables;
}

constexpr MaskTables InitMaskTables() {
  MaskTables masks{};
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) masks.span[i][j] = kKeepBefore[i] | kKeepFrom[j];
    masks.from[i] = ~kKeepBefore[i];
    masks.before[i] = ~kKeepFrom[i];
    masks.wideFrom[i] = ~std::uint32_t{kKeepBefore[i]};
  }
  return masks;
}

constexpr ByteTable InitBitReverseTable() {
  ByteTable reversed{};
  for (int value = 1; value < 256; ++value) {
    reversed[value] = reversed[value >> 1] >> 1 | (value & 1) << 7;
  }
  return reversed;
}

inline constexpr BitTables kBitTables = InitBitTables();
inline constexpr MaskTables kMaskTables = InitMaskTables();
inline constexpr ByteTable kBitReverse = InitBitReverseTable();

// The counterpart of InitBitTables at shut-down. Constants hold no memory to give back, so the
// tables stay usable afterwards. Returns 1.
constexpr int FreeBitTables() {
  return 1;
}

}  // namespace Ostrem
