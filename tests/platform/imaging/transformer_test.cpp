/*
 * Clones pages through a transformer and compares the result with expected pictures, grey levels
 * or counts of dark pixels. The first half covers turning and scaling, the second tones,
 * thresholds and dithering. Small helpers each set one kind of option; Thresholded also accepts a
 * transformer that already carries tones or dithering, so that these can be combined. Scans are
 * imitated by drawing or filling a grey page and adding grain.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gmock/gmock.h>

#include <tavip/platform/imaging/transformer.h>

#include "support/pages.h"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavImaging;
using testing::ElementsAre;
using Transformer = PageTest;

// The number is cast unchecked, so that a value outside 1 to 8 reaches the library and can be seen
// to be refused.
PagePtr Turned(const TavImage& page, int orientation) {
  TavImageTransformer transformer;
  transformer.SetOrientation(static_cast<TavOrientation>(orientation));
  return page.Clone(transformer);
}

PagePtr Scaled(const TavImage& page, Rational x, Rational y, bool smooth = true) {
  TavImageTransformer transformer;
  transformer.SetScale({x, y, smooth});
  return page.Clone(transformer);
}

// 50 percent leaves either setting neutral.
TavImageTransformer Tones(int brightnessPercent, int contrastPercent) {
  TavImageTransformer transformer;
  transformer.SetBrightness(BrightnessContrast::FromPercent(brightnessPercent));
  transformer.SetContrast(BrightnessContrast::FromPercent(contrastPercent));
  return transformer;
}

// The transformer is taken by value, so adding the threshold does not alter the caller's copy.
PagePtr Thresholded(const TavImage& page, TavThreshold threshold = {},
                    TavImageTransformer transformer = {}) {
  transformer.SetThreshold(threshold);
  return page.Clone(transformer);
}

PagePtr GreyRow(const std::vector<std::uint8_t>& levels, ColorFormat format = ColorFormat::Rgb) {
  return MakePage(format, GreyPixels{static_cast<int>(levels.size()), 1, levels});
}

void AddGrain(GreyPixels& pixels, double deviation) {
  // The engine keeps its default seed, so every call draws the same grain and results repeat from
  // run to run.
  std::minstd_rand random;
  std::normal_distribution<double> grain(0, deviation);
  for (std::uint8_t& level : pixels.levels) {
    level = static_cast<std::uint8_t>(std::clamp(level + grain(random), 0.0, 255.0));
  }
}

// Orientations 1 to 4 are quarter turns clockwise, and 5 to 8 are the same turns mirrored left to
// right, so the numbering is not that of EXIF. Even numbers swap width and height, and the
// resolutions with them.
TEST_F(Transformer, TurnsFirstAndThenMirrors) {
  const std::vector<PagePicture> expected{
      {"rgb", "#.."}, {"#r", ".g", ".b"}, {"..#", "bgr"}, {"b.", "g.", "r#"},
      {"bgr", "..#"}, {"r#", "g.", "b."}, {"#..", "rgb"}, {".b", ".g", "#r"}};
  const PagePtr page = MakePage(ColorFormat::Rgb, expected[0]);
  page->SetResolution(200, 100);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const PagePtr turned = Turned(*page, orientation);
    EXPECT_EQ(PictureOf(*turned), expected[orientation - 1]) << orientation;
    EXPECT_EQ(turned->GetXResolution(), Rational(orientation % 2 == 1 ? 200 : 100));
  }
  EXPECT_THROW(Turned(*page, 9), TavException);
}

TEST_F(Transformer, TurnsEveryFormatAlikeAcrossTilesAndBytes) {
  const auto colorAt = [](int x, int y) { return Grey((x * x + 3 * y) % 7 < 3 ? 0 : 255); };
  const PagePtr reference = MakePage(ColorFormat::Rgb, 67, 75, colorAt);
  // Orientation 6 swaps x and y, which can be checked against a page drawn that way. The other
  // turns are compared with the RGB page, whose turns the test above checks. Neither 67 nor 75 is
  // a multiple of 8, so rows end within a byte.
  EXPECT_TRUE(
      SamePixels(*Turned(*reference, 6),
                 *MakePage(ColorFormat::Rgb, 75, 67, [&](int x, int y) { return colorAt(y, x); })));
  for (const ColorFormat format : AllColorFormats()) {
    const PagePtr page = MakePage(format, 67, 75, colorAt);
    for (int orientation = 1; orientation <= 8; ++orientation) {
      EXPECT_TRUE(SamePixels(*Turned(*page, orientation), *Turned(*reference, orientation)))
          << format.ToString() << ", orientation " << orientation;
    }
  }
}

TEST_F(Transformer, SmoothScalingAveragesDownAndInterpolatesUp) {
  // Scales the row across, then the same row stood upright, and requires equal levels, so both
  // directions are covered by each case.
  const auto scaled = [](const std::vector<std::uint8_t>& levels, Rational factor) {
    const PagePtr row = GreyRow(levels);
    const std::vector<std::uint8_t> across = GreyPixelsOf(*Scaled(*row, factor, 1)).levels;
    EXPECT_EQ(GreyPixelsOf(*Scaled(*Turned(*row, 6), 1, factor)).levels, across);
    return across;
  };
  EXPECT_THAT(scaled({0, 100, 200, 250}, {1, 2}), ElementsAre(50, 225));
  // Each result covers 1.5 source pixels: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 240) / 1.5 = 190.
  EXPECT_THAT(scaled({0, 90, 240}, {2, 3}), ElementsAre(30, 190));
  // Centres of the new pixels fall at -0.25, 0.25, 0.75 and 1.25 of the old ones; those outside
  // take the end level.
  EXPECT_THAT(scaled({0, 200}, 2), ElementsAre(0, 50, 150, 200));
  EXPECT_THAT(scaled({255}, 3), ElementsAre(255, 255, 255));
}

TEST_F(Transformer, ScalingKeepsFormatAndPhysicalSize) {
  for (const ColorFormat format : AllColorFormats()) {
    SCOPED_TRACE(format.ToString());
    const PagePtr page = MakePage(format, {"##..##", "##..##"});
    const PagePtr picked = Scaled(*page, {3, 2}, {1, 2}, false);
    EXPECT_THAT(PictureOf(*picked), ElementsAre("###...###"));
    EXPECT_EQ(picked->GetColorFormat(), format);
    EXPECT_EQ(picked->GetXResolution(), Rational(450));

    const PagePtr smooth = Scaled(*page, 0.5, 0.5);
    EXPECT_THAT(PictureOf(*smooth), ElementsAre("#.#"));
    // Averaging makes shades that a palette may lack, so palette pages become RGB; picking pixels,
    // as above, keeps every format.
    EXPECT_EQ(smooth->GetColorFormat(),
              format.ToPageFormat().IsPalette() ? ColorFormat::Rgb : format);
  }
}

TEST_F(Transformer, HalvingABitonalPageKeepsHairlines) {
  const PagePtr page = MakePage(ColorFormat::BlackWhite1, {".#..", ".#.."});
  // The left result is half black and half white and has to come out black, or a line one pixel
  // wide would vanish.
  EXPECT_THAT(PictureOf(*Scaled(*page, 0.5, 0.5)), ElementsAre("#."));
}

TEST_F(Transformer, RefusesSizesThatAreEmptyOrTooLarge) {
  const PagePtr page = MakePage(ColorFormat::Rgb, {"##", "##"});
  // A factor of 0.1 leaves 0.2 of a pixel, while 1e6 asks for two million pixels a side.
  for (const double factor : {0.0, 0.1, -1.0, 1e6, 1e30, std::nan("")}) {
    EXPECT_THROW(Scaled(*page, factor, factor), TavException) << factor;
  }
}

TEST_F(Transformer, BrightnessShiftsAndContrastSpreadsTheLevels) {
  for (const ColorFormat format :
       {ColorFormat::Gray8White0, ColorFormat::Palette8, ColorFormat::Bgr}) {
    const PagePtr page = GreyRow({100, 156}, format);
    // Ten percent above neutral adds about a tenth of the range, 26 levels. Full contrast fits a
    // spread by four about 127.5: 100 lies 27.5 below, and 127.5 - 110 = 17.5 rounds to 18.
    EXPECT_THAT(GreyPixelsOf(*page->Clone(Tones(60, 50))).levels, ElementsAre(126, 182));
    EXPECT_THAT(GreyPixelsOf(*page->Clone(Tones(50, 100))).levels, ElementsAre(18, 242));
    EXPECT_EQ(page->Clone(Tones(60, 50))->GetColorFormat(), format);
  }
}

TEST_F(Transformer, OneLevelSeparatesOverscanFromPaperAndPaperFromFaintPrint) {
  constexpr TavThreshold kImage(ThresholdAlgorithm::Image, ThresholdMode::Fast);
  const PagePtr page = GreyRow({0, 40, 120, 200, 215, 255});
  // At 70 and even at 97 the level stays between 40 and 120; at 24 it rises to between 200 and
  // 215.
  EXPECT_THAT(PictureOf(*Thresholded(*page, kImage, Tones(70, 100))), ElementsAre("##...."));
  EXPECT_THAT(PictureOf(*Thresholded(*page, kImage, Tones(97, 100))), ElementsAre("##...."));
  EXPECT_THAT(PictureOf(*Thresholded(*page, kImage, Tones(24, 100))), ElementsAre("####.."));
}

TEST_F(Transformer, TheDefaultThresholdFollowsThePaperIntoShadow) {
  const GreyPixels ideal = DrawTextPage({.width = 600, .height = 300, .margin = 20});
  GreyPixels scan =
      DrawTextPage({.width = 600, .height = 300, .margin = 20, .paper = 240, .ink = 70});
  for (int y = 0; y < scan.height; ++y) {
    // The light falls to about half at the right edge, where paper of 240 becomes 120, darker than
    // mid-grey.
    for (int x = 0; x < scan.width; ++x) scan.At(x, y) = scan.At(x, y) * (1200 - x) / 1200;
  }
  AddGrain(scan, 3);
  const GreyPixels result = GreyPixelsOf(*Thresholded(*MakePage(ColorFormat::Rgb, scan)));
  int wrong = 0;
  for (std::size_t i = 0; i < ideal.levels.size(); ++i) {
    // For a black or white result, only ideal levels below 55 or above 200 can count as wrong, so
    // shades in between may go either way.
    wrong += std::abs(ideal.levels[i] - result.levels[i]) > 200;
  }
  EXPECT_LT(wrong, 10);
}

TEST_F(Transformer, GrainyPaperStaysWhiteAndLargeBlackAreasBlack) {
  for (const ThresholdMode mode : {ThresholdMode::Fast, ThresholdMode::Good}) {
    GreyPixels scan{400, 400, std::vector<std::uint8_t>(400 * 400, 190)};
    // Captures the scan by reference and adds grain to a copy, so the second count sees the black
    // square filled in meanwhile and the grain does not build up.
    const auto countBlack = [&] {
      GreyPixels grainy = scan;
      AddGrain(grainy, 10);
      return CountDarkPixels(*Thresholded(*MakePage(ColorFormat::Gray8White1, grainy),
                                          {ThresholdAlgorithm::Text, mode}));
    };
    EXPECT_LE(countBlack(), 2u);
    scan.Fill(50, 50, 250, 250, 30);
    EXPECT_NEAR(countBlack(), 250 * 250, 10);
  }
  // An evenly dark page has no paper to measure against and must still turn black.
  EXPECT_EQ(CountDarkPixels(*Thresholded(*MakePage(ColorFormat::Rgb, 9, 9, Grey(25)))), 81u);
}

TEST_F(Transformer, ASmallGrainySheetIsWhiteOnItsBlackBacking) {
  for (const std::uint8_t backing : {0, 55}) {
    GreyPixels scan{400, 400, std::vector<std::uint8_t>(400 * 400, 225)};
    AddGrain(scan, 14);
    // The two fills leave a sheet of 100 by 100 in the top left corner. They follow the grain, so
    // the backing is perfectly even.
    scan.Fill(100, 0, 300, 400, backing);
    scan.Fill(0, 100, 100, 300, backing);
    EXPECT_NEAR(CountDarkPixels(*Thresholded(*MakePage(ColorFormat::Gray8White1, scan))),
                400 * 400 - 100 * 100, 2);
  }
}

TEST_F(Transformer, BrighterIsWhiterAndContrastFindsFaintMarks) {
  const PagePtr text =
      MakeTextPage(ColorFormat::Gray8White1, {.width = 300, .height = 100, .margin = 9});
  EXPECT_GT(CountDarkPixels(*Thresholded(*text, {}, Tones(30, 50))),
            CountDarkPixels(*Thresholded(*text, {}, Tones(70, 50))));

  // The mark is a single column, 30 levels darker than its paper and 10 pixels high, so finding it
  // whole gives exactly 10.
  const auto pencil = [](int x, int) { return Grey(x == 20 ? 210 : 240); };
  const PagePtr faint = MakePage(ColorFormat::Rgb, 40, 10, pencil);
  EXPECT_EQ(CountDarkPixels(*Thresholded(*faint)), 0u);
  EXPECT_EQ(CountDarkPixels(*Thresholded(*faint, {}, Tones(50, 90))), 10u);
}

TEST_F(Transformer, DitherKeepsTheMeanShade) {
  TavImageTransformer dither;
  dither.SetDither(true);
  for (const int level : {0, 64, 192, 255}) {
    const PagePtr page = MakePage(ColorFormat::Gray8White1, 100, 100, Grey(level));
    // Level 64, for instance, should blacken 10000 * 191 / 255 = 7490 pixels, give or take one
    // percent of the page.
    EXPECT_NEAR(CountDarkPixels(*Thresholded(*page, {}, dither)), 10'000 * (255 - level) / 255,
                100);
  }
}

}  // namespace
}  // namespace TavIpTest
