// Pages of printed text, drawn as plain grey pixels so that tests of every layer can use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TavIpTest {

// One byte a pixel, rows top-down without padding; 0 is black.
struct GreyPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> levels;

  std::uint8_t& At(int x, int y) { return levels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t At(int x, int y) const { return levels[static_cast<std::size_t>(y) * width + x]; }
  bool IsDark(int x, int y) const { return At(x, y) < 128; }

  // Paints the part of the rectangle that lies on the page.
  void Fill(int left, int top, int rectWidth, int rectHeight, std::uint8_t level);
};

// The defaults give a full letter page at 300 dpi.
struct TextPageLayout {
  int width = 2550;
  int height = 3300;
  int margin = 250;
  int dpi = 300;
  double points = 10;
  int maxLines = 1000;
  double clockwiseDegrees = 0;  // About the centre: positive makes the lines fall to the right.
  std::uint8_t paper = 255;
  std::uint8_t ink = 0;
};

// Ragged-right English prose in a serif face with smoothed edges; the same every time.
GreyPixels DrawTextPage(const TextPageLayout& layout = {});

}  // namespace TavIpTest
