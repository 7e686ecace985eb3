#include <algorithm>
#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include <tavip/platform/page/dwe.h>
#include <tavip/platform/page/page_dib.h>
#include <tavip/platform/page/page_operations.h>

#include "support/pages.h"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
using testing::ElementsAre;

PagePtr TakeResult(GlobalHandle handle) {
  const GlobalBlock owner(handle);
  const TavmPagePtr upsideDown = PageFromDib(LockedGlobal(handle).Bytes());
  return std::make_unique<TavImage>(
      ReorientPage(ViewPage(upsideDown.get()), {.flipTopBottom = true}));
}

PagePtr Rotated(const TavImage& page, double degrees, Color fill = Color::White) {
  const Bitmap bitmap = page.GetBitmap();
  std::vector<std::uint8_t> palette;
  for (const Color color : bitmap.GetPalette()) {
    palette.insert(palette.end(), {color.B, color.G, color.R, 0});
  }
  GlobalHandle dib = 0;
  ThrowIfFailed(TavmDWEDeskew(bitmap.GetScan0(), bitmap.GetStride(), bitmap.GetWidth(),
                              bitmap.GetHeight(), degrees, bitmap.GetBitsPerPixel(), palette.data(),
                              static_cast<int>(palette.size() / 4), PackColor(fill), &dib));
  return TakeResult(dib);
}

int CountRowsWithInk(const TavImage& page) {
  const PagePicture picture =
      PictureOf(TavImage(ConvertPage(ViewPage(HandleOf(page)), kBitonalPage)));
  return static_cast<int>(std::count_if(picture.begin(), picture.end(), [](const std::string& row) {
    return row.find('#') != std::string::npos;
  }));
}

const std::vector<ColorFormat> kRotatable{ColorFormat::BlackWhite0, ColorFormat::BlackWhite1,
                                          ColorFormat::Gray8White0, ColorFormat::Gray8White1,
                                          ColorFormat::Palette8,    ColorFormat::Bgr};

TEST(BitmapRotation, APositiveQuarterTurnIsCounterClockwiseAndExact) {
  for (const ColorFormat format : kRotatable) {
    const PagePtr page = MakePage(format, {"##.", "..."});
    EXPECT_THAT(PictureOf(*Rotated(*page, 90)), ElementsAre("..", "#.", "#.")) << format.ToString();
  }
}

TEST(BitmapRotation, StraightensALineThatFallsToTheRightByItsAngle) {
  const auto fallingLine = [](int x, int y) {
    return Grey(std::abs(y - 10 - x * 0.0875) < 1.5 ? 0 : 255);  // 5 degrees
  };
  for (const ColorFormat format : kRotatable) {
    const int rows = CountRowsWithInk(*Rotated(*MakePage(format, 200, 40, fallingLine), 5));
    EXPECT_TRUE(rows >= 3 && rows <= 5) << format.ToString() << ": " << rows;
  }
}

TEST(BitmapRotation, LosesNoCornerAndFillsTheRest) {
  for (const ColorFormat format : {ColorFormat::BlackWhite0, ColorFormat::Gray8White0}) {
    const PagePtr turned = Rotated(*MakePage(format, 90, 50, Color::Black), -30);
    EXPECT_NEAR(CountDarkPixels(*turned), 90 * 50, 15);
    EXPECT_EQ(PixelAt(*turned, 0, 0), Color::White);
  }
  const Color fill = Color::FromRgb(10, 20, 30);
  const Color ink = Color::FromRgb(200, 100, 50);
  const PagePtr turned = Rotated(*MakePage(ColorFormat::Rgb, 40, 40, ink), 45, fill);
  EXPECT_EQ(PixelAt(*turned, 0, 0), fill);
  EXPECT_EQ(PixelAt(*turned, 28, 28), ink);
}

TEST(BitmapRotation, InterpolatesBetweenPixels) {
  // Bilinear interpolation reproduces a ramp exactly, whatever the angle.
  const auto ramp = [](int x, int y) { return Grey(6 * x + 4 * y); };
  for (const ColorFormat format : {ColorFormat::Gray8White1, ColorFormat::Bgr}) {
    const PagePtr turned = Rotated(*MakePage(format, 21, 21, ramp), 30);
    ASSERT_EQ(turned->GetWidth(), 29);
    for (int dx = -8; dx <= 8; ++dx) {
      EXPECT_NEAR(PixelAt(*turned, 14 + dx, 14).G, 100 + dx * (6 * std::sqrt(0.75) + 4 * 0.5), 1);
    }
  }
}

TEST(BitmapRotation, RefusesWhatDescribesNoRotation) {
  const std::uint8_t bits[4] = {};
  GlobalHandle dib = 1;
  EXPECT_LT(TavmDWEDeskew(bits, 4, 1, 1, NAN, 24, nullptr, 0, 0, &dib), 0);
  EXPECT_LT(TavmDWEDeskew(bits, 4, 2, 1, 1, 24, nullptr, 0, 0, &dib), 0);
  EXPECT_LT(TavmDWEDeskew(bits, 4, 1, 1, 1, 8, nullptr, 0, 0, &dib), 0);
  EXPECT_LT(TavmDWEDeskew(bits, 4, kMaxPageSide, 0, 1, 24, nullptr, 0, 0, &dib), 0);
  EXPECT_EQ(dib, 0);
}

TEST(BitmapDropout, ReplacesWithinTheFirstSphereThatHoldsAPixel) {
  const std::vector<Color> colors{Color::FromRgb(203, 4, 0), Color::FromRgb(204, 4, 0),
                                  Color::FromRgb(0, 0, 255)};
  const Bitmap bitmap =
      MakePage(ColorFormat::Rgb, 3, 1, [&](int x, int) { return colors[x]; })->GetBitmap();
  const TavDWE::DWEDropoutColor spheres[] = {{200, 0, 0, 5, 0, 255, 0}, {200, 0, 0, 40, 255, 0, 0}};
  GlobalHandle dib = 0;
  ASSERT_EQ(TavmDWEColorDropout(bitmap.GetScan0(), bitmap.GetStride(), 3, 1, spheres, 2, &dib), 0);
  EXPECT_THAT(PictureOf(*TakeResult(dib)), ElementsAre("grb"));
}

TEST(BitmapColorContent, IsThePercentageOfCellsWhoseMeanIsColoured) {
  const Bitmap bitmap = MakePage(ColorFormat::Rgb, {"rrr.#.b", "rr..#.b"})->GetBitmap();
  const auto measure = [&](int threshold, int sampleSize) {
    return TavmDWEColorContentDetection(bitmap.GetScan0(), bitmap.GetStride(), 7, 2, threshold,
                                        sampleSize);
  };
  EXPECT_EQ(measure(100, 2), 50);
  EXPECT_EQ(measure(50, 2), 75);
  EXPECT_EQ(measure(0, 1), 50);
  EXPECT_EQ(measure(256, 1), 0);
  EXPECT_LT(measure(100, 0), 0);
}

}  // namespace
}  // namespace TavIpTest
