/*
 * Provides blank or marked sheets and a set of edge-case pages, all the same on every run.
 */
#include "support/sheets.h"

#include <random>

namespace TavIpTest {

using namespace Tavrenna;

namespace {

PagePtr Noise(ColorFormat format, int width, int height, int dpi) {
  // MakePage asks for the colours pixel by pixel in row order, so this seed fixes the whole page;
  // neither height nor format changes the seed.
  std::minstd_rand random(width + dpi);
  return MakePage(
      format, width, height, [&](int, int) { return random() % 2 ? Color::Black : Color::White; },
      dpi);
}

}  // namespace

GreyPixels Sheet(int width, int height, std::initializer_list<Rectangle> marks) {
  // The leading size_t factor keeps the product from being computed in int.
  GreyPixels sheet{width, height, std::vector<std::uint8_t>(std::size_t{1} * width * height, 255)};
  for (const Rectangle& mark : marks) sheet.Fill(mark.X, mark.Y, mark.Width, mark.Height, 0);
  return sheet;
}

PagePtr BitonalSheet(const GreyPixels& pixels, int dpi) {
  return MakePage(ColorFormat::BlackWhite0, pixels, dpi);
}

std::vector<NamedPage> AwkwardPages() {
  std::vector<NamedPage> pages;
  pages.push_back({"one white pixel", BitonalSheet(Sheet(1, 1))});
  pages.push_back({"one black pixel", BitonalSheet(Sheet(1, 1, {{0, 0, 1, 1}}))});
  pages.push_back({"one column", Noise(ColorFormat::Rgb, 1, 300, 300)});
  pages.push_back({"all black", MakePage(ColorFormat::BlackWhite1, 200, 200, Color::Black)});
  pages.push_back({"noise", Noise(ColorFormat::BlackWhite0, 400, 400, 300)});
  pages.push_back({"wide noise", Noise(ColorFormat::Gray8White1, 12'000, 3, 300)});
  // Only the resolution and the noise seeded from it differ here, as the size stays at 150 x 150.
  for (const int dpi : {0, 1, 24, 25, 65'535}) {
    pages.push_back({std::to_string(dpi) + " dpi", Noise(ColorFormat::BlackWhite0, 150, 150, dpi)});
  }
  return pages;
}

}  // namespace TavIpTest
