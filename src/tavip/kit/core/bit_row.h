// Searching, counting, painting and combining within one row of pixels.
//
// A range is [from, to) with from >= 0, and is empty when from >= to. Nothing here knows the row's
// length, but nothing touches a byte that the range does not, so any buffer that holds the range
// will do. Pixels outside the range never change.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include <tavip/kit/core/words.h>

namespace Ostrem {

// A raster operation first prepares the destination with the first of these that is set. The same
// three say what becomes of a source after it was read.
inline constexpr int kOpBlacken = 1;
inline constexpr int kOpWhiten = 2;
inline constexpr int kOpInvert = 4;
// It then brings in the source with the first of these that is set.
inline constexpr int kOpOr = 8;    // black where both are black
inline constexpr int kOpAnd = 32;  // black where either is black
inline constexpr int kOpXor = 16;  // black where exactly one is black

inline constexpr int kOpNone = 0;
inline constexpr int kOpCopy = kOpWhiten | kOpAnd;

// The columns [start, end).
struct tag_BITRANGE {
  int start = 0;
  int end = 0;

  constexpr int StartByte() const { return start >> 3; }
  constexpr int StartBit() const { return start & 7; }
  constexpr int EndByte() const { return (end - 1) >> 3; }  // the last byte touched
  constexpr int EndBit() const { return end & 7; }
};

// Nothing when the range is empty or starts left of the row.
constexpr std::optional<tag_BITRANGE> NewBitRange(int start, int end) {
  if (start < 0 || start >= end) return std::nullopt;
  return tag_BITRANGE{start, end};
}

inline int FreeBitRange(std::optional<tag_BITRANGE>& range) {
  range.reset();
  return 1;
}

inline bool IsBlack(const std::uint8_t* row, int x) {
  return (row[x >> 3] & (0x80 >> (x & 7))) == 0;
}

// The first black (white) column of the range, or `to` when there is none.
int NextBlack(const std::uint8_t* row, int from, int to);
int NextWhite(const std::uint8_t* row, int from, int to);

// The last black (white) column of the range, or `from` - 1 when there is none.
int PreviousBlack(const std::uint8_t* row, int from, int to);
int PreviousWhite(const std::uint8_t* row, int from, int to);

// The column, or -1 when the range holds no black.
int FirstBlackInRange(int from, int to, const std::uint8_t* row);
int LastBlackInRange(int from, int to, const std::uint8_t* row);

int CountBlackInRange(int from, int to, const std::uint8_t* row);

// Gives the range the bits of `fill`: kBlackByte or kWhiteByte.
inline void FillBits(std::uint8_t* row, int from, int to, std::uint8_t fill) {
  if (from >= to) return;
  const int first = from >> 3;
  const int last = (to - 1) >> 3;
  const int head = 0xFF >> (from & 7);
  const int tail = 0xFF << (-to & 7);
  const auto blend = [&](int index, int mask) { row[index] ^= (row[index] ^ fill) & mask; };
  if (first == last) return blend(first, head & tail);
  blend(first, head);
  blend(last, tail);
  if (last - first > 1) std::memset(row + first + 1, fill, last - first - 1);
}

// Paints `count` pixels from column `x` on.
inline void PaintBlackSpan(int x, int count, std::uint8_t* row) {
  FillBits(row, x, x + count, kBlackByte);
}

inline void PaintWhiteSpan(int x, int count, std::uint8_t* row) {
  FillBits(row, x, x + count, kWhiteByte);
}

// Applies the first of kOpBlacken, kOpWhiten and kOpInvert that `op` holds.
void ModifyBits(std::uint8_t* row, int from, int to, int op);

// Combines `count` pixels of `source` from column `sx` on into `target` from column `dx` on.
// The two stretches must not overlap.
void CombineBits(std::uint8_t* target, int dx, const std::uint8_t* source, int sx, int count,
                 int op);

inline void CopyBits(std::uint8_t* target, int dx, const std::uint8_t* source, int sx, int count) {
  CombineBits(target, dx, source, sx, count, kOpCopy);
}

// CombineBits over the shorter of the two ranges, then `sourceOp` on what was read.
void RowRasterOp(std::uint8_t* target, std::uint8_t* source, const tag_BITRANGE& sourceRange,
                 const tag_BITRANGE& targetRange, int sourceOp, int op);

}  // namespace Ostrem
