// Bitonal fixtures for tests of the kit. In a drawing '#' is black and anything else white.
//
//   using Smudge = KitTest;
//   TEST_F(Smudge, FillsAGap) {
//     auto page = Picture({"#.#"});
//     SmudgeCore(*page);  // or Smudge(page.Handle())
//     EXPECT_THAT(page, LooksLike({"###"}));
//   }
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include <tavip/kit/core/images.h>
#include <tavip/kit/core/pixels.h>

#include "support/text_page.h"

namespace TavIpTest {

// Keeps the kit running for a scope, and fails the test if an image or a ROI is left at its end.
class KitScope {
 public:
  KitScope();
  KitScope(const KitScope&) = delete;
  KitScope& operator=(const KitScope&) = delete;
  ~KitScope();
};

class KitTest : public testing::Test {
  KitScope m_kit;
};

// A plain model of an image for checking the kit against: a pixel at a time, white outside.
class PixelGrid {
 public:
  PixelGrid(int width, int height);
  PixelGrid(std::initializer_list<std::string_view> rows);
  explicit PixelGrid(const GreyPixels& grey);
  // These convert implicitly, so that LooksLike takes any of them on either side.
  PixelGrid(const Ostrem::tag_IMAGEREC& image);
  PixelGrid(const Ostrem::ScopedImage& image);
  PixelGrid(Ostrem::ImageHandle image);  // 0 x 0 for a bad handle

  // A grid with black wherever `isBlack(x, y)`.
  template <typename Predicate>
  static PixelGrid Where(int width, int height, Predicate isBlack) {
    PixelGrid grid(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) grid.Set(x, y, isBlack(x, y));
    }
    return grid;
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Contains(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
  bool IsBlack(int x, int y) const { return Contains(x, y) && m_black[Index(x, y)]; }
  int CountBlack() const;

  void Set(int x, int y, bool black = true) {
    if (Contains(x, y)) m_black[Index(x, y)] = black;
  }
  void Fill(const Ostrem::tag_RECT& rect, bool black = true);

  friend bool operator==(const PixelGrid&, const PixelGrid&) = default;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }

  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_black;
};

// Draws a small grid, and only gives the size of a large one.
std::ostream& operator<<(std::ostream& out, const PixelGrid& grid);

// Noise that depends only on the arguments. `blackShare` is 0..1; a `meanRun` above 1 makes the
// pixels of a row come in stretches of about that length.
PixelGrid RandomGrid(int width, int height, unsigned seed, double blackShare = 0.5,
                     int meanRun = 1);

// Widths around the ends of bytes and words.
inline constexpr int kAwkwardWidths[] = {1, 7, 8, 9, 17, 63, 64, 65, 71, 128, 131, 200};

// A new 300 dpi image.
Ostrem::ScopedImage Picture(const PixelGrid& pixels);
Ostrem::ScopedImage Picture(std::initializer_list<std::string_view> rows);
Ostrem::ScopedImage BlankPicture(int width, int height);
Ostrem::ScopedImage RandomPicture(int width, int height, unsigned seed, double blackShare = 0.5,
                                  int meanRun = 1);
Ostrem::ScopedImage TextPicture(const TextPageLayout& layout = {});

// True when all that the buffer holds right of the width and below the height is white.
bool HasWhitePadding(const Ostrem::tag_IMAGEREC& image);

// Matches a ScopedImage, a record, an image handle or a PixelGrid of this size and these pixels.
class LooksLike {
 public:
  using is_gtest_matcher = void;

  explicit LooksLike(PixelGrid expected) : m_expected(std::move(expected)) {}
  explicit LooksLike(std::initializer_list<std::string_view> rows) : m_expected(rows) {}

  bool MatchAndExplain(const PixelGrid& actual, std::ostream* out) const;
  void DescribeTo(std::ostream* out) const;
  void DescribeNegationTo(std::ostream* out) const;

 private:
  PixelGrid m_expected;
};

// Installs a progress callback for a scope and notes what it is told.
class ProgressLog {
 public:
  struct Report {
    int code;
    int step;
    friend bool operator==(const Report&, const Report&) = default;
  };

  // Cancels at report number `cancelAt`, counted from 1, and at every later one; 0 never cancels.
  explicit ProgressLog(int cancelAt = 0);
  ProgressLog(const ProgressLog&) = delete;
  ProgressLog& operator=(const ProgressLog&) = delete;
  ~ProgressLog();

  const std::vector<Report>& Reports() const { return m_reports; }

 private:
  int m_cancelAt;
  std::vector<Report> m_reports;
};

std::ostream& operator<<(std::ostream& out, const ProgressLog::Report& report);

}  // namespace TavIpTest

namespace Ostrem {

void PrintTo(const tag_RECT& rect, std::ostream* out);
void PrintTo(const tag_IMAGEREC& image, std::ostream* out);
void PrintTo(const ScopedImage& image, std::ostream* out);

}  // namespace Ostrem
