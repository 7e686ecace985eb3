// Only black pixels are carried over, each to where it lands, so the time goes with the amount of
// ink. That alone would leave pinholes and break slanted strokes; painting the point half way to
// each black diagonal neighbour as well closes them.
#include <algorithm>
#include <bit>
#include <cmath>

#include <tavip/kit/cleanup/deskew/rotation.h>
#include <tavip/kit/cleanup/skew/angles.h>
#include <tavip/kit/cleanup/skew/skew.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/progress.h>

namespace Ostrem {
namespace {

constexpr int kStepRotating = 11;
constexpr int kRowsPerReport = 256;

// Paints the target at source positions that are given in half pixels.
class RotatedCanvas {
 public:
  RotatedCanvas(const tag_IMAGEREC& source, tag_IMAGEREC& target, int angle) : m_target(target) {
    const double sine = std::sin(-TurnRadians(angle));
    const double cosine = std::cos(-TurnRadians(angle));
    m_sine = static_cast<std::int64_t>(sine * (1 << kFractionBits));
    m_cosine = static_cast<std::int64_t>(cosine * (1 << kFractionBits));
    m_left = static_cast<int>(kBias * sine - kBias * cosine);
    m_top = static_cast<int>(-kBias * sine - kBias * cosine);
    if (angle < 0) m_left += static_cast<int>(source.height * std::abs(sine));
    if (angle > 0) m_top += static_cast<int>(source.width * std::abs(sine));
  }

  // Paints a point for each set bit of `pixels`, the leftmost bit being at (halfX, halfY).
  void Paint(Word pixels, int halfX, int halfY) const {
    const std::int64_t x = halfX + 2 * (kBias + kWordBits - 1);
    const std::int64_t y = halfY + 2 * kBias;
    const std::int64_t lastColumn = x * m_cosine - y * m_sine;
    const std::int64_t lastRow = x * m_sine + y * m_cosine;
    for (; pixels != 0; pixels &= pixels - 1) {
      const int back = 2 * std::countr_zero(pixels);
      SetBlackAt(m_target, ToPixel(lastColumn - back * m_cosine, m_left),
                 ToPixel(lastRow - back * m_sine, m_top));
    }
  }

 private:
  static constexpr int kFractionBits = 17;
  static constexpr int kBias = 100;  // added to source positions, and taken out by the offsets

  static int ToPixel(std::int64_t halves, int offset) {
    return std::max(static_cast<int>(halves >> (kFractionBits + 1)) + offset, 0);
  }

  tag_IMAGEREC& m_target;
  std::int64_t m_sine;
  std::int64_t m_cosine;
  int m_left;
  int m_top;
};

// A set bit for each of the 64 pixels from column `x` on whose right neighbour in row `y` is black.
Word BlackToTheRight(const tag_IMAGEREC& image, int x, int y) {
  if (y < 0 || y >= image.height) return 0;
  return BlackBits(image.Row(y), x, image.width) << 1 | Word{IsBlackAt(image, x + kWordBits, y)};
}

}  // namespace

ZrmResult RotateRender(const tag_IMAGEREC& source, tag_IMAGEREC& target, int angle) {
  const RotatedCanvas canvas(source, target, angle);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; x += kWordBits) {
      const Word black = BlackBits(source.Row(y), x, source.width);
      if (black == 0) continue;
      canvas.Paint(black, 2 * x, 2 * y);
      // Two diagonals cross at each half-way point, and the row above has painted its own.
      const Word rising = black & BlackToTheRight(source, x, y - 1);
      const Word falling = black & BlackToTheRight(source, x, y + 1);
      const Word painted =
          y > 0 ? BlackBits(source.Row(y - 1), x, source.width) & BlackToTheRight(source, x, y) : 0;
      canvas.Paint(rising & ~painted, 2 * x + 1, 2 * y - 1);
      canvas.Paint(falling, 2 * x + 1, 2 * y + 1);
    }
    if ((y + 1) % kRowsPerReport == 0 && Cancelled(source, kProgressSkew, kStepRotating)) {
      return kErrCancelled;
    }
  }
  return kOk;
}

}  // namespace Ostrem
