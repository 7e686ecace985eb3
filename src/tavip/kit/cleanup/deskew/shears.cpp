#include <algorithm>
#include <vector>

#include <tavip/kit/cleanup/deskew/shears.h>
#include <tavip/kit/cleanup/skew/angles.h>
#include <tavip/kit/core/bit_row.h>

namespace Ostrem {
namespace {

// How far each of `lineCount` lines moves: never backwards, and by a whole number of pixels.
class Staircase {
 public:
  Staircase(int angle, int lineCount, bool descending) : m_descending(descending) {
    // No step and no shift has more effect than the size of the largest image.
    constexpr double kLimit = 2 * kMaxImageSize;
    const double slope = AbsoluteSlope(angle);
    m_stepLength = 1 + static_cast<int>(slope * kLimit > 1 ? 1 / slope : kLimit);
    m_top = static_cast<int>(std::min(lineCount * slope, kLimit));
  }

  int ShiftOf(int line) const {
    return m_descending ? m_top - line / m_stepLength : line / m_stepLength;
  }

  // The first line after `line` that has another shift.
  int NextStep(int line) const { return (line / m_stepLength + 1) * m_stepLength; }

 private:
  bool m_descending;
  int m_stepLength;
  int m_top;
};

// Columns within one word that move down together.
struct Strip {
  int byte;  // where the word starts in a row
  int shift;
  Word columns;
};

std::vector<Strip> CutIntoStrips(const Staircase& stairs, int width) {
  std::vector<Strip> strips;
  for (int x = 0; x < width;) {
    const int word = x - x % kWordBits;
    const int end = std::min({stairs.NextStep(x), word + kWordBits, width});
    strips.push_back({word / 8, stairs.ShiftOf(x), LeftBits(end - word) & ~LeftBits(x - word)});
    x = end;
  }
  return strips;
}

}  // namespace

void ShearRows(const tag_IMAGEREC& source, tag_IMAGEREC& target, int angle, int width) {
  const Staircase stairs(angle, source.height, angle < 0);
  width = std::min(width, source.width);
  std::vector<std::uint8_t> row(target.stride);
  for (int y = 0; y < std::min(source.height, target.height); ++y) {
    const int shift = stairs.ShiftOf(y);
    const int count = std::min(width, target.width - shift);
    std::fill(row.begin(), row.end(), kWhiteByte);
    if (count > 0) CopyBits(row.data(), shift, source.Row(y), 0, count);
    std::copy(row.begin(), row.end(), target.Row(y));
  }
}

// Each row of the result is gathered from the rows at and above it, so going upwards nothing is
// overwritten before it has been read.
void ShearColumns(const tag_IMAGEREC& source, tag_IMAGEREC& target, int angle, int height) {
  const std::vector<Strip> strips = CutIntoStrips(Staircase(angle, source.width, angle > 0),
                                                  std::min(source.width, target.width));
  height = std::min(height, source.height);
  std::vector<std::uint8_t> row(target.stride + kWordBytes);
  for (int y = target.height - 1; y >= 0; --y) {
    std::fill(row.begin(), row.end(), kWhiteByte);
    for (const Strip& strip : strips) {
      const int from = y - strip.shift;
      if (from < 0 || from >= height) continue;
      const Word pixels = LoadWord(source.Row(from) + strip.byte) | ~strip.columns;
      StoreWord(&row[strip.byte], LoadWord(&row[strip.byte]) & pixels);
    }
    std::copy_n(row.begin(), target.stride, target.Row(y));
  }
}

}  // namespace Ostrem
