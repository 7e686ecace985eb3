// A row as the fax codings see it: the columns at which the colour changes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <tavip/kit/core/words.h>

namespace Ostrem {

// The changes of a row in rising order. A row starts white, so a change at an even index turns it
// black and one at an odd index white again.
class ChangeList {
 public:
  // An all-white row, closed.
  explicit ChangeList(int width);

  int Width() const { return m_width; }
  int Count() const { return m_count; }

  // Once the list is closed, the three entries after the last change are the width and entry -1
  // is -1, so that a search in either direction stops without testing its index.
  int operator[](int index) const { return m_columns[index + 1]; }

  // The colour after the last change: kWhiteRun or kBlackRun.
  int Colour() const { return m_count & 1; }

  void Clear() { m_count = 0; }

  // Ends the run of the current colour before `column`, which lies between the last change and
  // the width. An empty run joins its two neighbours.
  void PutRun(int column) {
    if (m_columns[m_count] == column) [[unlikely]] {
      --m_count;
    } else {
      m_columns[++m_count] = std::int16_t(column);
    }
  }

  void Close();

  // Becomes the closed list of the first Width() pixels of `row`.
  void Read(const std::uint8_t* row);

  // Paints every pixel of `row`, which must be made of whole 64-bit words and reach beyond
  // Width(). Those beyond the width are undefined.
  void Paint(std::span<std::uint8_t> row);

 private:
  int m_width;
  int m_count = 0;
  std::vector<std::int16_t> m_columns;
  std::vector<Word> m_flips;  // Paint's scratch row
};

// Follows b1 along the reference row of two-dimensional coding: the first change right of the
// coding position a0 that leads away from a0's colour.
class ReferenceCursor {
 public:
  explicit ReferenceCursor(const ChangeList& row) : m_row(row) {}

  int B1() const { return m_row[m_index]; }
  int B2() const { return m_row[m_index + 1]; }

  // a0 has moved to a column inside the row, where it has the same colour as before.
  void Advance(int a0) {
    while (m_row[m_index] <= a0) m_index += 2;
  }

  // The same for the opposite colour, whose next change may be the one before b1.
  void AdvanceAndFlip(int a0) {
    m_index += m_row[m_index - 1] > a0 ? -1 : 1;
    Advance(a0);
  }

 private:
  const ChangeList& m_row;
  int m_index = 0;
};

}  // namespace Ostrem
