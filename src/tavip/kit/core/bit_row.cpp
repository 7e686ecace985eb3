// Every loop here starts on the byte that holds the first pixel of its range, masks off what lies
// before that pixel, and goes on a word at a time.
#include <algorithm>
#include <bit>

#include <tavip/kit/core/bit_row.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Ostrem {
namespace {

// XORed into a word, these leave a set bit for each pixel of the colour.
constexpr Word kSeekBlack = kWhiteWord;
constexpr Word kSeekWhite = 0;

int Next(const std::uint8_t* row, int from, int to, Word seek) {
  if (from >= to) return to;
  Word inRange = kWhiteWord >> (from & 7);
  for (int x = from & ~7; x < to; x += kWordBits, inRange = kWhiteWord) {
    const Word found = (LoadBytes(row + (x >> 3), BytesForPixels(to - x)) ^ seek) & inRange;
    if (found) return std::min(x + std::countl_zero(found), to);
  }
  return to;
}

int Previous(const std::uint8_t* row, int from, int to, Word seek) {
  while (to > from) {
    // After the first round `to` is on a byte boundary.
    const int x = std::max(from, (to - kWordBits + 7) & ~7);
    const Word found = (LoadPixels(row, x, to - x) ^ seek) & LeftBits(to - x);
    if (found) return x + kWordBits - 1 - std::countr_zero(found);
    to = x;
  }
  return from - 1;
}

// Any function of one pixel: (pixel & keep) ^ flip.
struct PixelRule {
  Word keep = kWhiteWord;
  Word flip = 0;

  Word operator()(Word pixels) const { return (pixels & keep) ^ flip; }
};

constexpr PixelRule kToBlack{0, 0};
constexpr PixelRule kToWhite{0, kWhiteWord};

PixelRule PreparingRule(int op) {
  if (op & kOpBlacken) return kToBlack;
  if (op & kOpWhiten) return kToWhite;
  return {.flip = op & kOpInvert ? kWhiteWord : 0};
}

// Every raster operation is one rule for the target pixels under black source pixels and another
// for those under white ones, which lets a single branch-free loop serve them all.
class RasterRule {
 public:
  explicit RasterRule(int op) : m_underBlack(PreparingRule(op)), m_underWhite(m_underBlack) {
    if (op & kOpOr) {
      m_underWhite = kToWhite;
    } else if (op & kOpAnd) {
      m_underBlack = kToBlack;
    } else if (op & kOpXor) {
      m_underBlack.flip ^= kWhiteWord;
    }
  }

  Word operator()(Word target, Word source) const {
    return (m_underWhite(target) & source) | (m_underBlack(target) & ~source);
  }

 private:
  PixelRule m_underBlack;
  PixelRule m_underWhite;
};

// For the ends of a stretch: `count` pixels that lie within one word of the target.
void CombinePartialWord(std::uint8_t* target, int dx, const std::uint8_t* source, int sx, int count,
                        const RasterRule& rule) {
  if (count == 0) return;
  std::uint8_t* bytes = target + (dx >> 3);
  const int shift = dx & 7;
  const int byteCount = BytesForPixels(shift + count);
  const Word old = LoadBytes(bytes, byteCount);
  const Word combined = rule(old, LoadPixels(source, sx, count) >> shift);
  StoreBytes(bytes, byteCount, old ^ ((old ^ combined) & (LeftBits(count) >> shift)));
}

void CombineWholeWords(std::uint8_t* __restrict target, const std::uint8_t* __restrict source,
                       int shift, int byteCount, const RasterRule& rule) {
  if (shift == 0) {
    for (int i = 0; i < byteCount; i += kWordBytes) {
      StoreWord(target + i, rule(LoadWord(target + i), LoadWord(source + i)));
    }
    return;
  }
  for (int i = 0; i < byteCount; i += kWordBytes) {
    // The two loads agree where they overlap; the second brings in the ninth byte.
    const Word pixels = LoadWord(source + i) << shift | LoadWord(source + i + 1) >> (8 - shift);
    StoreWord(target + i, rule(LoadWord(target + i), pixels));
  }
}

TAVIP_HOT_LOOP void InvertBits(std::uint8_t* row, int from, int to) {
  const int first = from >> 3;
  const int last = (to - 1) >> 3;
  for (int i = first; i <= last; ++i) row[i] = ~row[i];
  row[first] ^= ~(0xFF >> (from & 7));
  row[last] ^= ~(0xFF << (-to & 7));
}

}  // namespace

int NextBlack(const std::uint8_t* row, int from, int to) {
  return Next(row, from, to, kSeekBlack);
}

int NextWhite(const std::uint8_t* row, int from, int to) {
  return Next(row, from, to, kSeekWhite);
}

int PreviousBlack(const std::uint8_t* row, int from, int to) {
  return Previous(row, from, to, kSeekBlack);
}

int PreviousWhite(const std::uint8_t* row, int from, int to) {
  return Previous(row, from, to, kSeekWhite);
}

int FirstBlackInRange(int from, int to, const std::uint8_t* row) {
  const int x = NextBlack(row, from, to);
  return x < to ? x : -1;
}

int LastBlackInRange(int from, int to, const std::uint8_t* row) {
  const int x = PreviousBlack(row, from, to);
  return x >= from ? x : -1;
}

TAVIP_HOT_LOOP int CountBlackInRange(int from, int to, const std::uint8_t* row) {
  if (from >= to) return 0;
  int x = from & ~7;
  int count = std::popcount(BlackBits(row, x, to) << (from & 7));
  for (x += kWordBits; x < to; x += kWordBits) count += std::popcount(BlackBits(row, x, to));
  return count;
}

void ModifyBits(std::uint8_t* row, int from, int to, int op) {
  if (op & (kOpBlacken | kOpWhiten)) {
    FillBits(row, from, to, op & kOpBlacken ? kBlackByte : kWhiteByte);
  } else if (op & kOpInvert && from < to) {
    InvertBits(row, from, to);
  }
}

TAVIP_HOT_LOOP void CombineBits(std::uint8_t* target, int dx, const std::uint8_t* source, int sx,
                                int count, int op) {
  if (count <= 0) return;
  const RasterRule rule(op);
  int done = std::min(-dx & 7, count);
  CombinePartialWord(target, dx, source, sx, done, rule);

  std::uint8_t* targetBytes = target + ((dx + done) >> 3);
  const std::uint8_t* sourceBytes = source + ((sx + done) >> 3);
  const int shift = (sx + done) & 7;
  int byteCount = (count - done) >> 3;
  if (op == kOpCopy && shift == 0) {
    std::memcpy(targetBytes, sourceBytes, byteCount);
  } else {
    byteCount -= byteCount % kWordBytes;
    CombineWholeWords(targetBytes, sourceBytes, shift, byteCount, rule);
  }
  done += byteCount * 8;
  CombinePartialWord(target, dx + done, source, sx + done, count - done, rule);
}

void RowRasterOp(std::uint8_t* target, std::uint8_t* source, const tag_BITRANGE& sourceRange,
                 const tag_BITRANGE& targetRange, int sourceOp, int op) {
  const int count =
      std::min(sourceRange.end - sourceRange.start, targetRange.end - targetRange.start);
  CombineBits(target, targetRange.start, source, sourceRange.start, count, op);
  ModifyBits(source, sourceRange.start, sourceRange.start + count, sourceOp);
}

}  // namespace Ostrem
