/*
 * Exercises rotation, colour dropout and the measurement of colour content, which take a bitmap as
 * a raw pointer with its stride and size. Rotation and dropout hand back a global memory handle
 * that holds a DIB; TakeResult turns it into a page, so that results can be compared as pictures
 * or single pixels. The colour content tests draw synthetic pages with repeatable noise and
 * compare the score with the share of the page that is coloured.
 */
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

// Takes over the handle. The owner is declared first and so destroyed last, after the page built
// from the locked bytes. DIB rows run from the bottom up, so the page is flipped to put row 0 at
// the top.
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
    // DIB palettes take four bytes an entry: blue, green, red and zero. Two colours make 8 bytes
    // and a count of 2; an empty palette gives a count of 0.
    palette.insert(palette.end(), {color.B, color.G, color.R, 0});
  }
  GlobalHandle dib = 0;
  ThrowIfFailed(TavmDWEDeskew(bitmap.GetScan0(), bitmap.GetStride(), bitmap.GetWidth(),
                              bitmap.GetHeight(), degrees, bitmap.GetBitsPerPixel(), palette.data(),
                              static_cast<int>(palette.size() / 4), PackColor(fill), &dib));
  return TakeResult(dib);
}

int CountRowsWithInk(const TavImage& page) {
  // Black and white first, so that interpolated greys fall to one side and every format is judged
  // alike.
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
    // The right column, which is blank, becomes the top row. A clockwise turn would give ".#",
    // ".#", ".." instead, so the picture tells the direction, and its size shows that no border is
    // added.
    EXPECT_THAT(PictureOf(*Rotated(*page, 90)), ElementsAre("..", "#.", "#.")) << format.ToString();
  }
}

TEST(BitmapRotation, StraightensALineThatFallsToTheRightByItsAngle) {
  const auto fallingLine = [](int x, int y) {
    // The slope is the tangent of 5 degrees. Over 200 columns the line drops about 17 rows, so
    // unturned its ink would touch 20 rows; straightened it keeps its thickness of about 3.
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
    // The area stays near 4500 pixels if no corner is cut off; the tolerance is for pixels along
    // the slanted edges.
    EXPECT_NEAR(CountDarkPixels(*turned), 90 * 50, 15);
    EXPECT_EQ(PixelAt(*turned, 0, 0), Color::White);
  }
  const Color fill = Color::FromRgb(10, 20, 30);
  const Color ink = Color::FromRgb(200, 100, 50);
  const PagePtr turned = Rotated(*MakePage(ColorFormat::Rgb, 40, 40, ink), 45, fill);
  // A square of 40 turned by 45 degrees spans 56.6 pixels, so (28, 28) is about its centre and (0,
  // 0) lies outside it.
  EXPECT_EQ(PixelAt(*turned, 0, 0), fill);
  EXPECT_EQ(PixelAt(*turned, 28, 28), ink);
}

TEST(BitmapRotation, InterpolatesBetweenPixels) {
  // Bilinear interpolation reproduces a ramp exactly, whatever the angle.
  const auto ramp = [](int x, int y) { return Grey(6 * x + 4 * y); };
  for (const ColorFormat format : {ColorFormat::Gray8White1, ColorFormat::Bgr}) {
    const PagePtr turned = Rotated(*MakePage(format, 21, 21, ramp), 30);
    // The turned width is 21 * (cos 30 + sin 30) = 28.7, rounded up. That puts the centre at (14,
    // 14), where the ramp has its value for (10, 10): 60 + 40 = 100.
    ASSERT_EQ(turned->GetWidth(), 29);
    for (int dx = -8; dx <= 8; ++dx) {
      // One pixel to the right in the result is cos 30 to the right and sin 30 down in the source,
      // a gain of 7.2 levels. Eight pixels stay within the source page.
      EXPECT_NEAR(PixelAt(*turned, 14 + dx, 14).G, 100 + dx * (6 * std::sqrt(0.75) + 4 * 0.5), 1);
    }
  }
}

TEST(BitmapRotation, RefusesWhatDescribesNoRotation) {
  const std::uint8_t bits[4] = {};
  // Not 0 at first, so the last check shows that a refused call clears the handle.
  GlobalHandle dib = 1;
  EXPECT_LT(TavmDWEDeskew(bits, 4, 1, 1, NAN, 24, nullptr, 0, 0, &dib), 0);
  // Two pixels of 24 bits need 6 bytes, more than the stride of 4. The next call has 8 bits a
  // pixel but no palette, and the last has no rows.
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
  // A sphere is a centre, a radius and a replacement colour. The first pixel is 3 and 4 levels
  // off, exactly 5 away, so it lies in both spheres and the first makes it green. The second is
  // 5.7 away and falls to the wider sphere, which makes it red. Blue is in neither and stays.
  const TavDWE::DWEDropoutColor spheres[] = {{200, 0, 0, 5, 0, 255, 0}, {200, 0, 0, 40, 255, 0, 0}};
  GlobalHandle dib = 0;
  ASSERT_EQ(TavmDWEColorDropout(bitmap.GetScan0(), bitmap.GetStride(), 3, 1, spheres, 2, &dib), 0);
  EXPECT_THAT(PictureOf(*TakeResult(dib)), ElementsAre("grb"));
}

double ColorContent(const TavImage& page, int threshold = 100, int sampleSize = 3) {
  const Bitmap bitmap = page.GetBitmap();
  return TavmDWEColorContentDetection(bitmap.GetScan0(), bitmap.GetStride(), bitmap.GetWidth(),
                                      bitmap.GetHeight(), threshold, sampleSize);
}

// Up to `amount` levels either way, the same on every run, and apart for each channel.
int Noise(int x, int y, int channel, int amount) {
  std::uint32_t h = x * 73'856'093u ^ y * 19'349'663u ^ channel * 83'492'791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The remainder lies between 0 and 2 * amount, so an amount of 4 gives -4 to 4. The cast comes
  // before the subtraction, which would otherwise wrap instead of going below 0.
  return static_cast<int>(h % (2 * amount + 1)) - amount;
}

Color Shifted(int level, std::array<int, 3> cast, int x, int y, int noise) {
  const auto channel = [&](int c) {
    return static_cast<std::uint8_t>(std::clamp(level + cast[c] + Noise(x, y, c, noise), 0, 255));
  };
  return Color::FromRgb(channel(0), channel(1), channel(2));
}

constexpr int kSide = 300;
constexpr TextPageLayout kSmallPrint{.width = kSide, .height = kSide, .margin = 20, .points = 8};

// Patches of the dull colours of an old oil painting, shaded and grainy.
PagePtr MutedPainting() {
  constexpr std::array<Color, 6> kPatches{
      Color::FromRgb(128, 120, 80),  Color::FromRgb(180, 140, 140), Color::FromRgb(100, 110, 135),
      Color::FromRgb(190, 160, 100), Color::FromRgb(140, 150, 118), Color::FromRgb(90, 70, 60)};
  return MakePage(ColorFormat::Bgr, kSide, kSide, [&](int x, int y) {
    // Patches are 50 by 75 pixels, and each band of rows starts three colours further on: (60, 80)
    // takes patch 1 + 3 = 4.
    const Color patch = kPatches[(x / 50 + y / 75 * 3) % kPatches.size()];
    const int shade = (x + y) % 40 - 20;
    const auto channel = [&](int value, int c) {
      return static_cast<std::uint8_t>(std::clamp(value + shade + Noise(x, y, c, 8), 0, 255));
    };
    return Color::FromRgb(channel(patch.R, 0), channel(patch.G, 1), channel(patch.B, 2));
  });
}

// Text on paper, each channel off by `cast` and by noise of up to `noise` levels.
PagePtr Print(std::uint8_t paper, std::uint8_t ink, std::array<int, 3> cast, int noise) {
  TextPageLayout layout = kSmallPrint;
  layout.paper = paper;
  layout.ink = ink;
  const GreyPixels text = DrawTextPage(layout);
  return MakePage(ColorFormat::Bgr, kSide, kSide,
                  [&](int x, int y) { return Shifted(text.At(x, y), cast, x, y, noise); });
}

// Black text on white paper with coloured marks laid over it.
PagePtr MarkedPrint(std::initializer_list<std::pair<Rectangle, Color>> marks) {
  const GreyPixels text = DrawTextPage(kSmallPrint);
  return MakePage(ColorFormat::Bgr, kSide, kSide, [&](int x, int y) {
    for (const auto& [area, color] : marks) {
      if (x >= area.X && x < area.GetRight() && y >= area.Y && y < area.GetBottom()) return color;
    }
    return Shifted(text.At(x, y), {0, 0, 0}, x, y, 4);
  });
}

// Black text on white whose red is read half a pixel to the left and blue half a pixel to the
// right, as by a scanner whose sensor rows are out of line.
PagePtr FringedPrint() {
  const GreyPixels text = DrawTextPage(kSmallPrint);
  return MakePage(ColorFormat::Bgr, kSide, kSide, [&](int x, int y) {
    const auto between = [&](int dx) {
      const int other = std::clamp(x + dx, 0, kSide - 1);
      return static_cast<std::uint8_t>((text.At(x, y) + text.At(other, y)) / 2);
    };
    return Color::FromRgb(between(-1), text.At(x, y), between(1));
  });
}

// Black text on white, signed in blue: a stroke 3 pixels wide and 300 long, 1 % of the page.
PagePtr Signed() {
  const GreyPixels text = DrawTextPage(kSmallPrint);
  return MakePage(ColorFormat::Bgr, kSide, kSide, [&](int x, int y) {
    const int stroke = 150 + static_cast<int>(std::lround(20 * std::sin(x / 9.0)));
    if (y >= stroke && y < stroke + 3) return Color::FromRgb(40, 60, 160);
    return Shifted(text.At(x, y), {0, 0, 0}, x, y, 4);
  });
}

TEST(BitmapColorContent, ScoresColourEvenWhenMutedAndNotGreyPrintOnAnyPaper) {
  // The stamp and the highlight cover 3600 + 1800 of 90,000 pixels, the note 1800. The bounds
  // leave room on both sides for pixels near the edge of a mark.
  const struct {
    const char* page;
    PagePtr bitmap;
    double low, high;
  } cases[] = {
      {"muted painting", MutedPainting(), 90, 100},
      {"colour fringes of black print, channels a pixel apart", FringedPrint(), 0, 1},
      {"black print on white", Print(250, 10, {0, 0, 0}, 6), 0, 1},
      {"grey print on grey, warm cast", Print(180, 70, {5, 1, -4}, 8), 0, 1},
      {"grey print on grey, cold cast", Print(150, 60, {-4, 0, 5}, 10), 0, 1},
      {"red stamp and yellow highlight, 6 %",
       MarkedPrint({{{40, 50, 60, 60}, Color::FromRgb(200, 40, 50)},
                    {{31, 200, 180, 10}, Color::FromRgb(250, 240, 120)}}),
       5.7, 6.9},
      {"blue pen, 3 px wide, 1 %", Signed(), 0.7, 1},
      {"pale blue note, 2 %", MarkedPrint({{{100, 100, 45, 40}, Color::FromRgb(190, 205, 235)}}),
       1.8, 2.4},
  };
  for (const auto& [page, bitmap, low, high] : cases) {
    const double content = ColorContent(*bitmap);
    EXPECT_TRUE(content >= low && content <= high) << page << ": " << content;
  }
}

TEST(BitmapColorContent, TheThresholdIsInFifthsOfALevelOfSpread) {
  // The spread has to exceed the limit: 20 levels score nothing against 100, which means 20, but
  // count against 99, which means 19.8. At 256 the limit is 51.2, between 51 and 52. Neither 10
  // nor 7 is a multiple of the cell size 3, so a score of 100 also covers the cells cut off at the
  // edges.
  const struct {
    Color color;
    int threshold;
    double content;
  } cases[] = {
      {Color::FromRgb(100, 110, 120), 100, 0}, {Color::FromRgb(100, 110, 120), 99, 100},
      {Color::FromRgb(100, 151, 120), 256, 0}, {Color::FromRgb(100, 152, 120), 256, 100},
      {Color::FromRgb(100, 101, 100), 0, 100}, {Color::FromRgb(100, 100, 100), 0, 0},
  };
  for (const auto& [color, threshold, content] : cases) {
    EXPECT_EQ(ColorContent(*MakePage(ColorFormat::Bgr, 10, 7, color), threshold), content)
        << color.ToString() << " at " << threshold;
  }
}

TEST(BitmapColorContent, CountsASpeckWhoseSpreadTimesItsShareOfTheBlockIsMoreThanTheLimit) {
  // A speck of 3 by 3 pixels on white: at the default sample size it fills one cell, a ninth of its
  // block, so it counts when its channels differ by more than 9 times a fifth of the threshold.
  const auto page = [](Color color) {
    return MakePage(ColorFormat::Bgr, 60, 60, [=](int x, int y) {
      return x >= 30 && x < 33 && y >= 30 && y < 33 ? color : Color::White;
    });
  };
  constexpr double kSpeck = 100.0 * 9 / 3600;
  // At a threshold of 100 the limit is 9 * 20 = 180, so a spread of 181 counts and 180 does not. A
  // spread of 160 lies between the limits for 88 (158.4) and 89 (160.2).
  const struct {
    Color color;
    int threshold;
    double content;
  } cases[] = {
      {Color::FromRgb(255, 0, 0), 100, kSpeck},    {Color::FromRgb(255, 74, 74), 100, kSpeck},
      {Color::FromRgb(255, 75, 75), 100, 0},       {Color::FromRgb(200, 40, 50), 100, 0},
      {Color::FromRgb(200, 40, 50), 88, kSpeck},   {Color::FromRgb(200, 40, 50), 89, 0},
      {Color::FromRgb(120, 120, 255), 74, kSpeck}, {Color::FromRgb(120, 120, 255), 75, 0},
  };
  for (const auto& [color, threshold, content] : cases) {
    EXPECT_EQ(ColorContent(*page(color), threshold), content)
        << color.ToString() << " at " << threshold;
  }
  // Smaller cells make the speck a larger share of its block.
  const PagePtr speck = page(Color::FromRgb(200, 40, 50));
  EXPECT_EQ(ColorContent(*speck, 100, 1), kSpeck);
  // Here the block is 6 by 6 pixels and the speck a quarter of it, so the limit is 4 * 20 = 80,
  // well below the spread of 160.
  EXPECT_EQ(ColorContent(*speck, 100, 2), kSpeck);
  EXPECT_LT(ColorContent(*speck, 100, 0), 0);
  EXPECT_LT(ColorContent(*speck, 100, 8), 0);
  EXPECT_LT(ColorContent(*speck, 257, 3), 0);
}

}  // namespace
}  // namespace TavIpTest
