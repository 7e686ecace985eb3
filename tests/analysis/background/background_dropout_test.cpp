#include <tavip/analysis/background/background_dropout.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using BackgroundDropoutFilter = FilterTest;

constexpr Color kPaper = Color::FromRgb(200, 180, 120);
constexpr int kProbeColumn = 50;

// Paper whose channels vary by 2 either way; its hills therefore have their feet 4 from the peak.
// Down the middle, row y holds the paper's colour with a green of y.
PagePtr GrainyPaper() {
  return MakePage(
      ColorFormat::Bgr, 100, 256,
      [](int x, int y) {
        if (x == kProbeColumn) return Color::FromRgb(kPaper.R, y, kPaper.B);
        const int grain = std::array{0, -2, 1, 0, -1, 2}[(x + y) % 6];
        return Color::FromRgb(kPaper.R + grain, kPaper.G - grain, kPaper.B + grain);
      },
      200);
}

TEST_F(BackgroundDropoutFilter, SmoothsThePaperAndKeepsTheRest) {
  const PagePtr smooth = RunFilter(BackgroundDropout(), *GrainyPaper()).page;
  EXPECT_EQ(smooth->GetColorFormat(), ColorFormat::Rgb);
  EXPECT_EQ(smooth->GetXResolution(), Rational(200));
  EXPECT_TRUE(SamePixels(*smooth, *MakePage(ColorFormat::Rgb, 100, 256, [](int x, int y) {
    const bool print = x == kProbeColumn && std::abs(y - kPaper.G) > 4;
    return print ? Color::FromRgb(kPaper.R, y, kPaper.B) : kPaper;
  })));
}

TEST_F(BackgroundDropoutFilter, SensitivityMovesTheBoundsOfWhatIsDropped) {
  constexpr Color kNew = Color::FromRgb(1, 2, 3);
  BackgroundDropout filter;
  filter.SetConversionMode(BackgroundDropout::BackgroundDropoutConversionMode::Dropout);
  filter.SetNewBackgroundColor(kNew);
  for (const auto& [sensitivity, low, high] : std::initializer_list<std::array<int, 3>>{
           {0, 176, 184}, {3, 150, 194}, {20, 0, 255}, {-7, 177, 183}, {-20, 180, 180}}) {
    filter.SetSensitivity(sensitivity);
    const PagePtr page = RunFilter(filter, *GrainyPaper()).page;
    for (int green = 0; green < 256; ++green) {
      ASSERT_EQ(PixelAt(*page, kProbeColumn, green) == kNew, green >= low && green <= high)
          << "sensitivity " << sensitivity << ", green " << green;
    }
  }
}

BackgroundDropout DropoutTo(Color color) {
  BackgroundDropout filter;
  filter.SetConversionMode(BackgroundDropout::BackgroundDropoutConversionMode::Dropout);
  filter.SetNewBackgroundColor(color);
  return filter;
}

TEST_F(BackgroundDropoutFilter, TakesThePaperFromTheLeftAndRightTwentiethOfThePage) {
  // A dark picture fills the middle, and reaches into the five columns of each side strip. Were a
  // strip a column wider or narrower, or one side left out, the picture would be as common there
  // as the paper, or more, and be taken for it.
  constexpr Color kPaper = Color::FromRgb(200, 180, 120);
  constexpr Color kPicture = Color::FromRgb(60, 90, 100);
  constexpr Color kNew = Color::FromRgb(1, 2, 3);
  for (const std::string strips : {"PPPQQ|QQPPP", "QQPPP|PPPQQ", "PPPPP|PPQQQ", "QQQPP|PPPPP"}) {
    const auto colorAt = [&](int x, int, bool dropped) {
      const char c = x < 5 ? strips[x] : x >= 95 ? strips[x - 95 + 6] : 'Q';
      return c == 'Q' ? kPicture : dropped ? kNew : kPaper;
    };
    const PagePtr page =
        MakePage(ColorFormat::Rgb, 100, 40, [&](int x, int y) { return colorAt(x, y, false); });
    const PagePtr expected =
        MakePage(ColorFormat::Rgb, 100, 40, [&](int x, int y) { return colorAt(x, y, true); });
    EXPECT_TRUE(SamePixels(*RunFilter(DropoutTo(kNew), *page).page, *expected)) << strips;
  }
}

TEST_F(BackgroundDropoutFilter, KeepsTheInkOfAPageTooSmallForItsPaperToHaveAFoot) {
  // The side strips are a column each, 2 x 200 pixels spread over the three levels of the paper's
  // grain: fewer than 150 at the peak, so no count is a 150th of it. The paper's hill then ends at
  // the grain's last levels, and not at a speck of ink in a strip, since levels without pixels lie
  // between. Down the middle, row y holds the paper's colour with a green of y.
  constexpr int kInk = 40;
  constexpr Color kNew = Color::FromRgb(1, 2, 3);
  constexpr int kWidth = 20, kHeight = 200, kMiddle = kWidth / 2;
  for (const ColorFormat format : {ColorFormat::Rgb, ColorFormat::Gray8White1}) {
    const bool grey = format == ColorFormat::Gray8White1;
    const auto paper = [&](int grain, int green) {
      return grey ? Grey(green + grain) : Color::FromRgb(kPaper.R + grain, green + grain, kPaper.B);
    };
    const PagePtr page = MakePage(format, kWidth, kHeight, [&](int x, int y) {
      if (x == kMiddle) return paper(0, y);
      return x == 0 && y == 0 ? paper(0, kInk) : paper(y % 3 - 1, kPaper.G);
    });
    const PagePtr dropped = RunFilter(DropoutTo(kNew), *page).page;
    for (int y = 0; y < kHeight; ++y) {
      ASSERT_EQ(PixelAt(*dropped, kMiddle, y) == kNew, std::abs(y - kPaper.G) <= 1)
          << (grey ? "grey" : "colour") << ", green " << y;
    }
  }
}

TEST_F(BackgroundDropoutFilter, DropsPaperUpToTheTopOfTheScaleWhereItsPeakIs) {
  // The red of the paper peaks at 255 and falls off below it to nothing at 252; down the middle,
  // row y holds the paper's colour with a red of 255 - y.
  constexpr Color kNew = Color::FromRgb(1, 2, 3);
  const PagePtr page = MakePage(ColorFormat::Rgb, 100, 30, [](int x, int y) {
    if (x == kProbeColumn) return Color::FromRgb(255 - y, 240, 160);
    return Color::FromRgb(255 - std::array{0, 0, 1, 0, 2, 0}[(x + y) % 6], 240, 160);
  });
  const PagePtr dropped = RunFilter(DropoutTo(kNew), *page).page;
  for (int y = 0; y < 30; ++y) {
    EXPECT_EQ(PixelAt(*dropped, kProbeColumn, y) == kNew, 255 - y >= 251) << "red " << 255 - y;
  }
  EXPECT_EQ(PixelAt(*dropped, 0, 0), kNew);
}

}  // namespace
}  // namespace Tavrenna::TavIp
