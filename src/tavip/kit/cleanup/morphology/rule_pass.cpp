// Shifting the three rows around a word by one pixel either way gives nine words, each holding one
// of the nine neighbours of 64 pixels. A rule is then the AND of nine words, some of them inverted.
// A pass only notes its flips and makes them at the end, so it needs no copy of the image.
//
// Words in this file have a set bit for a black pixel.
#include <algorithm>
#include <array>
#include <bit>

#include <tavip/kit/cleanup/morphology/rule_pass.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/words.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr int kRowsPerReport = 512;
constexpr int kStepPass = 3;

constexpr Word kAllPixels = ~Word{0};
constexpr Word kEachByte = 0x0101010101010101;
constexpr int kLastByteShift = kWordBits - 8;

// All bits set in each byte of the result where `word` has none.
constexpr Word ZeroBytes(Word word) {
  constexpr Word kLowBits = 0x7F * kEachByte;
  return (~(((word & kLowBits) + kLowBits) | word | kLowBits) >> 7) * 0xFF;
}

// A word of one row with the byte on either side of it.
struct Window {
  Word before = 0;  // in the lowest byte
  Word pixels = 0;
  Word after = 0;  // in the highest byte

  // What lies 1..8 pixels to the left, or right, of each pixel.
  Word Left(int distance) const { return pixels >> distance | before << (kWordBits - distance); }
  Word Right(int distance) const { return pixels << distance | after >> (kWordBits - distance); }

  Window Inverted() const { return {~before, ~pixels, ~after}; }
  Word AnyWithin(int distance) const { return Left(distance) | pixels | Right(distance); }
};

// The rows above, own and below.
using Surroundings = std::array<Window, 3>;

Window WindowAt(const tag_IMAGEREC& image, int x, int y) {
  if (y < 0) return {};
  const std::uint8_t* row = image.Row(y);
  const int next = x + kWordBits;
  return {x > 0 ? ~Word{row[x / 8 - 1]} : 0, BlackBits(row, x, image.width),
          next < image.width ? BlackBits(row, next, image.width) : 0};
}

Word SkippedPixels(const Surroundings& rows, int flags) {
  const Window& own = rows[1];
  Word skipped = 0;
  if (!(flags & kSkipNoByteValue)) skipped |= ZeroBytes(~own.pixels ^ (flags & 0xFF) * kEachByte);
  if (flags & (kSkipWhiteWindows | kSkipBlackWindows)) {
    skipped |= ZeroBytes((flags & kSkipWhiteWindows ? own : own.Inverted()).AnyWithin(1));
  }
  if (flags & (kSkipWhiteSurroundings | kSkipBlackSurroundings)) {
    Word black = 0;
    Word white = 0;
    for (const Window& row : rows) {
      black |= row.AnyWithin(8);
      white |= row.Inverted().AnyWithin(8);
    }
    if (flags & kSkipWhiteSurroundings) skipped |= ZeroBytes(black);
    if (flags & kSkipBlackSurroundings) skipped |= ZeroBytes(white);
  }
  return skipped;
}

// Finds the pixels that a slot's rules flip.
class RuleMatcher {
 public:
  RuleMatcher(std::span<const MorphRule> rules, int flags) : m_flags(flags) {
    for (const MorphRule& rule : rules) {
      Tests& tests = m_rules.emplace_back();
      for (int bit = 0; bit < kNeighbourhoodSize; ++bit) {
        const int test = rule.white >> bit & 1 ? kIsWhite + bit : kIsBlack + bit;
        tests[bit] = static_cast<std::uint8_t>(rule.dontCare >> bit & 1 ? kIsAnything : test);
      }
      m_matchesBlankPaper |= (rule.white | rule.dontCare) == kWholeNeighbourhood;
    }
  }

  // Of the 64 pixels from column `x` on, a multiple of 8, in any row but the last.
  Word FlipsAt(const tag_IMAGEREC& image, int x, int y) const {
    const Surroundings rows = {WindowAt(image, x, y - 1), WindowAt(image, x, y),
                               WindowAt(image, x, y + 1)};
    const bool blank = (rows[0].AnyWithin(1) | rows[1].AnyWithin(1) | rows[2].AnyWithin(1)) == 0;
    if (blank && !m_matchesBlankPaper) return 0;
    const Word matches = Matches(rows) & LeftBits(std::min(image.width - x, kWordBits));
    return matches ? matches & ~SkippedPixels(rows, m_flags) : 0;
  }

 private:
  // A test is an index into a table of answers for the whole word.
  using Tests = std::array<std::uint8_t, kNeighbourhoodSize>;
  static constexpr int kIsBlack = 0;
  static constexpr int kIsWhite = kNeighbourhoodSize;
  static constexpr int kIsAnything = 2 * kNeighbourhoodSize;

  Word Matches(const Surroundings& rows) const {
    std::array<Word, kIsAnything + 1> answers;
    const auto note = [&](int dx, int dy, Word black) {
      answers[kIsBlack + NeighbourBit(dx, dy)] = black;
      answers[kIsWhite + NeighbourBit(dx, dy)] = ~black;
    };
    for (int dy = -1; dy <= 1; ++dy) {
      note(-1, dy, rows[dy + 1].Left(1));
      note(0, dy, rows[dy + 1].pixels);
      note(1, dy, rows[dy + 1].Right(1));
    }
    answers[kIsAnything] = kAllPixels;

    Word matches = 0;
    for (const Tests& tests : m_rules) {
      Word passed = kAllPixels;
      for (const std::uint8_t test : tests) passed &= answers[test];
      matches |= passed;
    }
    return matches;
  }

  std::vector<Tests> m_rules;
  int m_flags;
  bool m_matchesBlankPaper = false;
};

struct Flip {
  int x;
  int y;
  Word pixels;
};

template <typename Visit>
void ForFlipsInRect(const tag_IMAGEREC& image, const RuleMatcher& matcher, int firstByte,
                    int lastByte, int firstRow, int endRow, Visit visit) {
  const int byteCount = BytesForPixels(image.width);
  const int from = std::clamp(firstByte, 0, byteCount) * 8;
  const int to = (std::clamp(lastByte, -1, byteCount - 1) + 1) * 8;
  for (int y = std::max(firstRow, 0); y < std::min(endRow, image.height - 1); ++y) {
    for (int x = from; x < to; x += kWordBits) {
      const Word pixels = matcher.FlipsAt(image, x, y) & LeftBits(std::min(to - x, kWordBits));
      if (pixels != 0) visit(Flip{x, y, pixels});
    }
  }
}

// Returns the number of pixels flipped.
int MakeFlips(tag_IMAGEREC& image, const std::vector<Flip>& flips) {
  int count = 0;
  for (const Flip& flip : flips) {
    std::uint8_t* bytes = image.Row(flip.y) + flip.x / 8;
    StoreWord(bytes, LoadWord(bytes) ^ flip.pixels);
    count += std::popcount(flip.pixels);
  }
  return count;
}

}  // namespace

RulePasses::RulePasses(tag_IMAGEREC& image, int flags)
    : m_image(image),
      m_flags(flags),
      m_wordsPerRow((image.width + kWordBits - 1) / kWordBits),
      m_unseen(static_cast<std::size_t>(m_wordsPerRow) * image.height, ~std::uint32_t{0}) {}

ZrmResult RulePasses::Apply(int slot) {
  if (RulesInSlot(slot).empty()) return slot == 0 ? kOk : kErrBadArgument;
  const RuleMatcher matcher(RulesInSlot(slot), m_flags);
  const std::uint32_t slotBit = std::uint32_t{1} << (slot - 1);

  std::vector<Flip> flips;
  auto unseen = m_unseen.begin();
  for (int y = 0; y < m_image.height - 1; ++y) {
    for (int x = 0, width = m_image.width; x < width; x += kWordBits, ++unseen) {
      if (!(*unseen & slotBit)) continue;
      *unseen &= ~slotBit;
      if (const Word pixels = matcher.FlipsAt(m_image, x, y)) flips.push_back({x, y, pixels});
    }
    if ((y + 1) % kRowsPerReport == 0 && Cancelled(m_image, kProgressMorphology, kStepPass)) {
      return kErrCancelled;
    }
  }
  MakeFlips(m_image, flips);
  for (const Flip& flip : flips) MarkAround(flip.x, flip.y, flip.pixels);
  return flips.empty() ? 0 : 1;
}

// A word is judged by what lies up to a byte beside it and a row above or below.
void RulePasses::MarkAround(int x, int y, Word flipped) {
  const int word = x / kWordBits;
  const int first = std::max(flipped >> kLastByteShift ? word - 1 : word, 0);
  const int last = std::min(flipped << kLastByteShift ? word + 1 : word, m_wordsPerRow - 1);
  for (int row = std::max(y - 1, 0); row <= y + 1; ++row) {
    for (int i = first; i <= last; ++i) m_unseen[row * m_wordsPerRow + i] = ~std::uint32_t{0};
  }
}

ZrmResult ApplyRuleCore(tag_IMAGEREC& image, int slot, int flags) {
  return Guarded([&] { return RulePasses(image, flags).Apply(slot); });
}

ZrmResult ApplyRule(ImageHandle image, int slot, int flags) {
  return OnImage(image, Access::kReadWrite,
                 [&](tag_IMAGEREC& page) { return ApplyRuleCore(page, slot, flags); });
}

ZrmResult ApplyRuleInRectCore(tag_IMAGEREC& image, int slot, int firstByte, int lastByte,
                              int firstRow, int endRow, std::uint8_t flipMask, int flags) {
  if (RulesInSlot(slot).empty()) return kErrBadArgument;
  return Guarded([&] {
    std::vector<Flip> flips;
    ForFlipsInRect(image, RuleMatcher(RulesInSlot(slot), flags), firstByte, lastByte, firstRow,
                   endRow, [&](const Flip& flip) {
                     flips.push_back({flip.x, flip.y, flip.pixels & flipMask * kEachByte});
                   });
    return MakeFlips(image, flips);
  });
}

ZrmResult CountRuleMatches(const tag_IMAGEREC& image, int slot, int firstByte, int lastByte,
                           int firstRow, int endRow, int flags) {
  if (RulesInSlot(slot).empty()) return kErrBadArgument;
  return Guarded([&] {
    int count = 0;
    ForFlipsInRect(image, RuleMatcher(RulesInSlot(slot), flags), firstByte, lastByte, firstRow,
                   endRow, [&](const Flip& flip) { count += std::popcount(flip.pixels); });
    return count;
  });
}

ZrmResult ApplyRuleInRect(ImageHandle image, int slot, int firstByte, int lastByte, int firstRow,
                          int endRow, std::uint8_t flipMask, int flags) {
  if (!GetImageRecord(image)) return kErrBadArgument;
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    return ApplyRuleInRectCore(page, slot, firstByte, lastByte, firstRow, endRow, flipMask, flags);
  });
}

}  // namespace Ostrem
