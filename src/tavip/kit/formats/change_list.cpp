// Both conversions work on 64 pixels at a time. A word exclusive-ored with itself moved one pixel
// to the right has a bit set at every change; going back, every change flips all pixels from its
// column to the end of its word, and the last pixel of a word tells whether the next one is
// flipped.

#include <algorithm>
#include <bit>
#include <utility>

#include <tavip/kit/formats/change_list.h>

namespace Ostrem {
namespace {

constexpr int kEndMarks = 3;

}  // namespace

ChangeList::ChangeList(int width)
    : m_width(width), m_columns(1 + (width + 1) + kEndMarks), m_flips(width / kWordBits + 1) {
  m_columns.front() = -1;
  Close();
}

void ChangeList::Close() {
  std::fill_n(m_columns.begin() + 1 + m_count, kEndMarks, std::int16_t(m_width));
}

void ChangeList::Read(const std::uint8_t* row) {
  std::int16_t* next = &m_columns[1];
  Word before = 0;  // the pixel left of the word, in the top bit
  for (int x = 0; x < m_width; x += kWordBits) {
    const Word black = BlackBits(row, x, m_width);
    Word changes = black ^ (black >> 1 | before);
    before = black << (kWordBits - 1);

    // Clearing the lowest bit is cheaper than clearing the highest, so a word is listed backwards.
    next += std::popcount(changes);
    for (std::int16_t* entry = next; changes != 0; changes &= changes - 1) {
      *--entry = std::int16_t(x + kWordBits - 1 - std::countr_zero(changes));
    }
  }
  m_count = int(next - &m_columns[1]);
  Close();
}

void ChangeList::Paint(std::span<std::uint8_t> row) {
  for (int i = 0; i < m_count; ++i) {
    const unsigned column = (*this)[i];
    m_flips[column / kWordBits] ^= ~Word{0} >> column % kWordBits;
  }
  Word colour = kWhiteWord;
  std::uint8_t* bytes = row.data();
  for (Word& flips : m_flips) {
    const Word pixels = colour ^ std::exchange(flips, 0);
    StoreWord(bytes, pixels);
    bytes += sizeof pixels;
    colour = pixels & 1 ? kWhiteWord : Word{0};
  }
}

}  // namespace Ostrem
