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

}  // namespace
}  // namespace Tavrenna::TavIp
