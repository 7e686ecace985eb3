// The counts are "bit-sliced": binary digit k of the numbers of 64 neighbouring columns shares one
// word, so a few logical operations add or compare 64 numbers at once. Rows are added up into a
// sum per column; shifted copies of those give the sum of a block at every column, and only then
// are the columns picked out at which a block really starts.

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include <tavip/kit/cleanup/block_counter.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Ostrem {
namespace {

// Zero words after each digit row, so that it can be read from up to 100 columns further right.
constexpr int kSpareWords = 3;

constexpr Word ColumnBit(int column) {
  return Word{1} << (kWordBits - 1 - column % kWordBits);
}

bool IsSet(std::span<const Word> words, int column) {
  return words[column / kWordBits] & ColumnBit(column);
}

// Turns pixel bytes, copied into `words` as they lie, into words with 1 for black.
TAVIP_HOT_LOOP void ToBlackWords(std::span<Word> words) {
  for (Word& word : words) word = ~LoadWord(reinterpret_cast<std::uint8_t*>(&word));
}

// One digit of an addition, with the addend read `shift` (below 64) columns further right.
TAVIP_HOT_LOOP void AddDigit(Word* __restrict sum, Word* __restrict carry, const Word* addend,
                             int shift, int wordCount) {
  for (int i = 0; i < wordCount; ++i) {
    const Word digit = addend[i] << shift | addend[i + 1] >> 1 >> (kWordBits - 1 - shift);
    const Word differ = sum[i] ^ digit;
    const Word carryOut = (sum[i] & digit) | (differ & carry[i]);
    sum[i] = differ ^ carry[i];
    carry[i] = carryOut;
  }
}

}  // namespace

BlockCounter::Numbers::Numbers(int wordCount, int largest)
    : wordsPerDigit(wordCount + kSpareWords),
      digitCount(std::bit_width(unsigned(largest))),
      words(std::size_t(wordsPerDigit) * digitCount) {}

std::span<Word> BlockCounter::Numbers::Digit(int digit) {
  return std::span(words).subspan(std::size_t(digit) * wordsPerDigit, wordsPerDigit);
}

// A selected bit has to move right by the number of unselected bits below it. Step k moves, by 2^k,
// the bits for which digit k of that distance is 1; taken in this order they never collide.
BlockCounter::Selection::Selection(Word starts)
    : mask(starts), moves{}, count(std::popcount(starts)) {
  for (int placed = 0; starts != 0; starts &= starts - 1, ++placed) {
    int position = std::countr_zero(starts);
    const int distance = position - placed;
    for (int step = 0; step < std::ssize(moves); ++step) {
      if ((distance >> step & 1) == 0) continue;
      moves[step] |= Word{1} << position;
      position -= 1 << step;
    }
  }
}

BlockCounter::BlockCounter(int rowWidth, std::vector<int> starts, int blockWidth, int blockHeight)
    : m_rowBytes(BytesForPixels(rowWidth)),
      m_wordCount((rowWidth + kWordBits - 1) / kWordBits),
      m_starts(std::move(starts)),
      m_blockWidth(blockWidth),
      m_blockArea(blockWidth * blockHeight),
      m_row(m_wordCount, 1),
      m_columnSums(m_wordCount, blockHeight),
      m_blockSums(m_wordCount, m_blockArea + 1),
      m_scratch(m_wordCount),
      m_zeros(m_wordCount + kSpareWords),
      m_packed((m_starts.size() / kWordBits + 1) * kWordBytes) {
  if (std::ranges::adjacent_find(m_starts) != m_starts.end()) return;
  std::vector<Word> masks(m_wordCount);
  for (const int start : m_starts) masks[start / kWordBits] |= ColumnBit(start);
  m_selections = {masks.begin(), masks.end()};
}

void BlockCounter::AddRow(const std::uint8_t* row) {
  std::memcpy(m_row.words.data(), row, m_rowBytes);
  ToBlackWords(m_row.Digit(0).first(m_wordCount));
  Add(m_columnSums, m_row, 0);
  ++m_rowCount;
}

void BlockCounter::Add(Numbers& sum, Numbers& addend, int columnOffset) {
  std::vector<Word>& carry = m_scratch;
  std::ranges::fill(carry, 0);
  for (int digit = 0; digit < sum.digitCount; ++digit) {
    const Word* words = digit < addend.digitCount ? addend.Digit(digit).data() : m_zeros.data();
    AddDigit(sum.Digit(digit).data(), carry.data(), words + columnOffset / kWordBits,
             columnOffset % kWordBits, m_wordCount);
  }
}

void BlockCounter::SumBlocks() {
  const auto copied = std::ranges::copy(m_columnSums.words, m_blockSums.words.begin());
  std::fill(copied.out, m_blockSums.words.end(), 0);
  for (int offset = 1; offset < m_blockWidth; ++offset) Add(m_blockSums, m_columnSums, offset);
  std::ranges::fill(m_columnSums.words, 0);
  m_rowCount = 0;
}

void BlockCounter::TakePixels(int minimum, std::uint8_t* row) {
  SumBlocks();
  minimum = std::clamp(minimum, 0, m_blockArea + 1);

  // From the lowest digit up: whether the digits so far make at least those of the minimum.
  std::vector<Word>& atLeast = m_scratch;
  std::ranges::fill(atLeast, ~Word{0});
  for (int digit = 0; digit < m_blockSums.digitCount; ++digit) {
    const std::span<Word> words = m_blockSums.Digit(digit);
    const bool needed = minimum >> digit & 1;
    std::ranges::transform(atLeast, words, atLeast.begin(), [needed](auto soFar, auto word) {
      return needed ? soFar & word : soFar | word;
    });
  }

  if (m_selections.empty()) {
    PackOneByOne(atLeast, row);
  } else {
    PackSelected(atLeast, row);
  }
}

void BlockCounter::PackSelected(std::span<const Word> black, std::uint8_t* row) {
  std::uint8_t* next = m_packed.data();
  Word pending = 0;  // left-aligned
  int pendingCount = 0;
  for (std::size_t i = 0; i < black.size(); ++i) {
    const Selection& selection = m_selections[i];
    if (selection.count == 0) continue;
    Word bits = black[i] & selection.mask;
    for (std::size_t step = 0; step < selection.moves.size(); ++step) {
      const Word moving = bits & selection.moves[step];
      bits = (bits ^ moving) | moving >> (1 << step);
    }
    bits <<= kWordBits - selection.count;

    pending |= bits >> pendingCount;
    if (pendingCount + selection.count >= kWordBits) {
      StoreWord(next, ~pending);
      next += sizeof pending;
      pending = bits << 1 << (kWordBits - 1 - pendingCount);
    }
    pendingCount = (pendingCount + selection.count) % kWordBits;
  }
  StoreWord(next, ~pending);
  std::copy_n(m_packed.data(), BytesForPixels(int(m_starts.size())), row);
}

void BlockCounter::PackOneByOne(std::span<const Word> black, std::uint8_t* row) const {
  std::fill_n(row, BytesForPixels(int(m_starts.size())), kWhiteByte);
  for (std::size_t i = 0; i < m_starts.size(); ++i) {
    row[i / 8] ^= IsSet(black, m_starts[i]) << (7 - i % 8);
  }
}

void BlockCounter::TakeCounts(std::uint8_t* row) {
  SumBlocks();
  for (const int start : m_starts) {
    int count = 0;
    for (int digit = 0; digit < m_blockSums.digitCount; ++digit) {
      count |= IsSet(m_blockSums.Digit(digit), start) << digit;
    }
    *row++ = std::uint8_t(std::min(count, kLargestCount));
  }
}

}  // namespace Ostrem
