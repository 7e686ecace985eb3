// Counts the black pixels of blocks that lie side by side in a band of rows.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <tavip/kit/core/words.h>

namespace Ostrem {

class BlockCounter {
 public:
  static constexpr int kLargestCount = 255;

  // Block i covers `blockWidth` columns from `starts[i]`, all inside rows of `rowWidth` pixels.
  // The starts never fall, and a band has at most `blockHeight` rows.
  BlockCounter(int rowWidth, std::vector<int> starts, int blockWidth, int blockHeight);

  int RowCount() const { return m_rowCount; }

  void AddRow(const std::uint8_t* row);

  // Both end the band and start an empty one.
  // Writes a pixel for each block: black when it has at least `minimum` black pixels.
  void TakePixels(int minimum, std::uint8_t* row);
  // Writes a byte for each block: its number of black pixels, up to kLargestCount.
  void TakeCounts(std::uint8_t* row);

 private:
  // A number for every column, held as one row of words for each of its binary digits.
  struct Numbers {
    Numbers(int wordCount, int largest);

    std::span<Word> Digit(int digit);

    int wordsPerDigit;
    int digitCount;
    std::vector<Word> words;
  };

  // Which bits of a word are the starts of blocks, and the steps that move those together.
  struct Selection {
    explicit Selection(Word starts);

    Word mask;
    std::array<Word, 6> moves;
    int count;
  };

  void Add(Numbers& sum, Numbers& addend, int columnOffset);
  void SumBlocks();
  void PackSelected(std::span<const Word> black, std::uint8_t* row);
  void PackOneByOne(std::span<const Word> black, std::uint8_t* row) const;

  int m_rowBytes;
  int m_wordCount;
  std::vector<int> m_starts;
  std::vector<Selection> m_selections;  // by word; empty when two blocks share a start
  int m_blockWidth;
  int m_blockArea;
  int m_rowCount = 0;
  Numbers m_row;         // 1 where the latest row is black
  Numbers m_columnSums;  // over the rows of the band
  Numbers m_blockSums;   // of the block that would start at each column
  std::vector<Word> m_scratch;
  std::vector<Word> m_zeros;
  std::vector<std::uint8_t> m_packed;
};

}  // namespace Ostrem
