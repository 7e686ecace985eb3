// Sixty-four pixels at a time. A word holds them as a row does: the most significant bit is the
// leftmost pixel, so `>>` moves pixels to the right and std::countl_zero finds the first set one.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace Ostrem {

using Word = std::uint64_t;

inline constexpr int kWordBits = 64;
inline constexpr int kWordBytes = 8;
inline constexpr Word kWhiteWord = ~Word{0};
inline constexpr std::uint8_t kWhiteByte = 0xFF;
inline constexpr std::uint8_t kBlackByte = 0x00;

constexpr int BytesForPixels(int pixels) {
  return (pixels + 7) / 8;
}

// The leftmost `count` bits set, 0..64.
constexpr Word LeftBits(int count) {
  return count == 0 ? 0 : kWhiteWord << (kWordBits - count);
}

constexpr Word BigEndian(Word word) {
  return std::endian::native == std::endian::big ? word : __builtin_bswap64(word);
}

// Reverses the pixels inside each of the eight bytes.
constexpr Word ReverseBitsOfBytes(Word word) {
  word = (word & 0xF0F0F0F0F0F0F0F0) >> 4 | (word & 0x0F0F0F0F0F0F0F0F) << 4;
  word = (word & 0xCCCCCCCCCCCCCCCC) >> 2 | (word & 0x3333333333333333) << 2;
  return (word & 0xAAAAAAAAAAAAAAAA) >> 1 | (word & 0x5555555555555555) << 1;
}

constexpr Word MirrorWord(Word word) {
  return __builtin_bswap64(ReverseBitsOfBytes(word));
}

// Eight bytes at any address. At the end of an image's row this reaches into the next row or into
// the buffer's slack, which is safe; other buffers need the bounded forms below.
inline Word LoadWord(const std::uint8_t* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return BigEndian(word);
}

inline void StoreWord(std::uint8_t* bytes, Word word) {
  word = BigEndian(word);
  std::memcpy(bytes, &word, sizeof word);
}

// The leftmost `count` bytes of a word, touching no others. The rest of the word is read as zeros;
// a count above 8 is a whole word.
inline Word LoadBytes(const std::uint8_t* bytes, int count) {
  if (count >= kWordBytes) return LoadWord(bytes);
  Word word = 0;
  for (int i = 0; i < count; ++i) word |= Word{bytes[i]} << (56 - 8 * i);
  return word;
}

inline void StoreBytes(std::uint8_t* bytes, int count, Word word) {
  if (count >= kWordBytes) return StoreWord(bytes, word);
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (56 - 8 * i));
}

// `count` pixels, 1..64, from any column `x` on, at the left of a word whose other bits are zero.
// Reads only the bytes that hold them.
inline Word LoadPixels(const std::uint8_t* row, int x, int count) {
  const std::uint8_t* bytes = row + (x >> 3);
  const int shift = x & 7;
  Word word = LoadBytes(bytes, BytesForPixels(shift + count)) << shift;
  if (shift + count > kWordBits) word |= bytes[kWordBytes] >> (8 - shift);
  return word & LeftBits(count);
}

// A set bit for each black pixel of the 64 from column `x` on that lies before column `to`.
// `x` is a multiple of 8 and less than `to`. Reads only the bytes that hold those pixels.
inline Word BlackBits(const std::uint8_t* row, int x, int to) {
  const int count = to - x;
  if (count >= kWordBits) return ~LoadWord(row + (x >> 3));
  return ~LoadBytes(row + (x >> 3), BytesForPixels(count)) & LeftBits(count);
}

}  // namespace Ostrem
