/*
 * Measures the colour on small synthetic pages and checks the figures, and the page handed back,
 * against values worked out by hand. ColorAutoDetection compares its figure with a threshold, then
 * either leaves the page alone or returns a bitonal one; ColorContentDetection only reports a
 * share. Form() builds pages of fixed proportions, from which many of the expected percentages
 * follow, and Measure() reads back a single figure. The conversion is compared with a separate
 * Threshold filter, and the classing of pixels with a second statement of the rule.
 */
#include <functional>

#include <tavip/analysis/color_content/color_auto_detection.h>
#include <tavip/analysis/color_content/color_content.h>
#include <tavip/analysis/color_content/color_content_detection.h>
#include <tavip/analysis/threshold/threshold.h>

#include "support/filters.h"

// The obsolete Quality and Features still reach the conversion.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using ColorDetection = FilterTest;
using enum ColorAutoDetection::DetectTypes;

constexpr Color kRed = Color::FromRgb(200, 30, 30);

// Paper on which 6 percent are `ink` and 18 percent `print`, all away from the edges.
PagePtr Form(Color paper, Color ink, Color print, ColorFormat format = ColorFormat::Rgb) {
  // The marks fill 120 of 200 columns. Ink takes 30 of 300 rows, 0.6 x 0.1 = 6 percent, and print
  // the next 90, 0.6 x 0.3 = 18 percent. Expected figures in several tests rest on these sizes.
  return MakePage(format, 200, 300, [=](int x, int y) {
    if (x < 40 || x >= 160) return paper;
    return y < 30 ? ink : y < 120 ? print : paper;
  });
}

int Measure(const TavImage& page, ColorAutoDetection::DetectTypes type, bool ignorePaper = false) {
  ColorAutoDetection filter;
  filter.SetDetectType(type);
  filter.SetIgnorePaperColor(ignorePaper);
  // The result's key depends on the detect type, so the two must be chosen together.
  return RunFilter(filter, page).result.Get<int>(type == Amount ? "ColorAmount" : "ColorRatio");
}

TEST_F(ColorDetection, KeepsAPageInColourFromTheThresholdOn) {
  for (const ColorFormat format : {ColorFormat::Rgb, ColorFormat::Bgr, ColorFormat::Palette8}) {
    const PagePtr page = Form(Grey(250), kRed, Grey(20), format);
    EXPECT_EQ(Measure(*page, Amount), 6);
    // The ratio sets coloured pixels against coloured and dark ones together: 6 / (6 + 18) = 25
    // percent. The pale paper does not enter into it.
    EXPECT_EQ(Measure(*page, Ratio), 25);

    ColorAutoDetection filter;
    // The page measures exactly 6, so a threshold of 6 still counts as colour and 7 does not. A
    // page that is kept comes back as null, not as a copy.
    filter.SetThreshold(6);
    const FilterRun kept = RunFilter(filter, *page);
    EXPECT_TRUE(kept.result.Get<bool>("Color"));
    EXPECT_EQ(kept.page, nullptr);

    filter.SetThreshold(7);
    const FilterRun converted = RunFilter(filter, *page);
    EXPECT_FALSE(converted.result.Get<bool>("Color"));
    EXPECT_EQ(converted.page->GetColorFormat(), ColorFormat::BlackWhite0);
  }
}

TEST_F(ColorDetection, ConvertsAGreyPageWithEachOfItsConversionSettings) {
  using namespace TavImaging;
  // What the defaults give to the conversion.
  struct Conversion {
    ThresholdAlgorithm algorithm = ThresholdAlgorithm::Text;
    ThresholdMode mode = ThresholdMode::Fast;
    int brightness = 65;
    int contrast = 50;
    bool dither = false;
  };
  // A case changes one setting and names the one conversion value that must follow. Quality and
  // Mode lead to the same conversion, as do Features and Algorithm.
  const struct {
    const char* setting;
    std::function<void(ColorAutoDetection&)> set;
    Conversion conversion;
  } cases[] = {
      {"defaults", [](auto&) {}, {}},
      {"Quality",
       [](auto& f) { f.SetQuality(ColorAutoDetection::ThresholdQuality::Good); },
       {.mode = ThresholdMode::Good}},
      {"Mode", [](auto& f) { f.SetMode(ThresholdMode::Good); }, {.mode = ThresholdMode::Good}},
      {"Features",
       [](auto& f) { f.SetFeatures(ColorAutoDetection::ThresholdFeatures::Image); },
       {.algorithm = ThresholdAlgorithm::Image}},
      {"Algorithm",
       [](auto& f) { f.SetAlgorithm(ThresholdAlgorithm::Image); },
       {.algorithm = ThresholdAlgorithm::Image}},
      {"Brightness", [](auto& f) { f.SetBrightness(30); }, {.brightness = 30}},
      {"Contrast", [](auto& f) { f.SetContrast(90); }, {.contrast = 90}},
      {"Dither", [](auto& f) { f.SetDither(true); }, {.dither = true}},
  };
  // A ramp from black to white above faint squares on grey paper.
  const PagePtr page = MakePage(ColorFormat::Rgb, 150, 100, [](int x, int y) {
    if (y < 20) return Grey(x * 255 / 149);
    // Squares of 16 by 16 pixels, one in each 50 columns, at levels 180, 160 and 140 on paper of
    // 200. Such faint steps, with the ramp, let a change of any one setting show in the output.
    const bool square = y >= 40 && y < 56 && x % 50 >= 17 && x % 50 < 33;
    return Grey(square ? 200 - 20 * (x / 50 + 1) : 200);
  });
  ColorAutoDetection defaults;
  const PagePtr usual = RunFilter(defaults, *page).page;
  for (const auto& [setting, set, conversion] : cases) {
    ColorAutoDetection filter;
    set(filter);
    Threshold threshold;
    threshold.SetAlgorithm(conversion.algorithm);
    threshold.SetMode(conversion.mode);
    threshold.SetBrightness(conversion.brightness);
    threshold.SetContrast(conversion.contrast);
    threshold.SetDither(conversion.dither);
    const PagePtr converted = RunFilter(filter, *page).page;
    EXPECT_TRUE(SamePixels(*converted, *RunFilter(threshold, *page).page)) << setting;
    // Every setting but the defaults must also alter the page; otherwise a setter that did nothing
    // could pass unnoticed. The std::string makes this compare the text and not two pointers.
    EXPECT_EQ(SamePixels(*converted, *usual), setting == std::string("defaults")) << setting;
  }
}

TEST_F(ColorDetection, DoesNotMeasureGreyOrBitonalPages) {
  ColorAutoDetection filter;
  // Even a threshold of 0, which an amount of 0 would reach, does not make these pages count as
  // colour. The grey one is still converted, while the bitonal one yields no page.
  filter.SetThreshold(0);
  const FilterRun bitonal = RunFilter(filter, *MakePage(ColorFormat::BlackWhite1, {"#."}));
  const FilterRun grey = RunFilter(filter, *MakePage(ColorFormat::Gray8White1, {"#."}));
  EXPECT_EQ(bitonal.page, nullptr);
  EXPECT_EQ(grey.page->GetColorFormat(), ColorFormat::BlackWhite0);
  EXPECT_EQ(grey.result.ToString(),
            "TavIpResult:\nKey: ColorAmount; Value: 0\nKey: Color; Value: False");
  EXPECT_EQ(bitonal.result.ToString(), grey.result.ToString());
}

TEST_F(ColorDetection, CanIgnoreTintedAndDarkPaper) {
  const PagePtr yellow = Form(Color::FromRgb(240, 220, 150), kRed, Grey(20));
  // Tinted paper counts as colour: all but the 18 percent of print, so 76 of paper and 6 of red.
  EXPECT_EQ(Measure(*yellow, Amount), 82);
  EXPECT_EQ(Measure(*yellow, Amount, true), 0) << "the red lies on the split, so it is paper";
  const PagePtr shaded = Form(Color::FromRgb(240, 220, 150), kRed, Grey(100));
  // Lighter print moves the split between paper and content, and the same red now counts as
  // content again.
  EXPECT_EQ(Measure(*shaded, Amount, true), 6);

  const PagePtr dark = Form(Grey(10), Color::FromRgb(250, 200, 100), Grey(240));
  // Dark paper goes into the ratio like print: 6 / (6 + 76) = 7 percent. With the paper ignored,
  // the light print takes its place: 6 / (6 + 18) = 25.
  EXPECT_EQ(Measure(*dark, Ratio), 7);
  EXPECT_EQ(Measure(*dark, Ratio, true), 25);
}

TEST_F(ColorDetection, ClassifiesPixelsAcrossTheColourCube) {
  // Every red level meets 16 levels each of green and blue, so 256 by 256 pixels span the cube.
  const auto colorAt = [](int x, int y) { return Color::FromRgb(x, y % 16 * 17, y / 16 * 17); };
  const auto classAt = [&](int x, int y) {
    const auto [alpha, r, g, b] = colorAt(x, y);
    const int mean = (r + g + b) / 3;
    // Pure black is classed as white, ahead of the other rules.
    if (r + g + b == 0) return Color::White;
    // A sum of 1 or 2 gives a mean of 0, which must not become a divisor.
    const int saturation = mean == 0 ? 0 : 255 - std::min({r, g, b}) * 255 / mean;
    // A colour must lie far enough from both black and white. For pure red, level 164 gives 164 x
    // 164 x 30 = 806'880 and passes; 163 gives 797'070 and falls to black.
    const auto distance = [](int r, int g, int b) { return (r * r + b * b) * 30 + g * g * 59; };
    const bool color = saturation > 12 && distance(r, g, b) > 800'000 &&
                       distance(255 - r, 255 - g, 255 - b) > 50'000;
    return color ? Color::FromRgb(255, 0, 0) : mean < 128 ? Color::Black : Color::White;
  };
  TavIpLib::CColorContent content;
  content.Init({/*makeResultPage=*/true, false});
  int ratio = 0, amount = 0;
  const PagePtr page = MakePage(ColorFormat::Rgb, 256, 256, colorAt);
  ASSERT_EQ(content.GetColorContent(HandleOf(*page), &ratio, &amount), 0);
  EXPECT_TRUE(SamePixels(TavImage(content.GetResultPage()),
                         *MakePage(ColorFormat::Rgb, 256, 256, classAt)));
}

TEST_F(ColorDetection, CountsMorePixelsThanAHundredthOf32Bits) {
  // 6600 x 6600 = 43'560'000 pixels, and 100 times that is 4'356'000'000, more than the
  // 4'294'967'295 that 32 bits hold. A percentage worked out in 32 bits would wrap.
  constexpr int kSide = 6600;
  std::vector<std::uint8_t> row(3 * kSide);
  for (int x = 0; x < kSide; ++x) row[3 * x] = 255;
  const PagePtr page = MakePage(ColorFormat::Rgb, kSide, 1, kRed);
  page->SetTag(TagInt(kTagImageLength, kSide));
  // MakePage has already written row 0, so the loop begins at 1 and brings the strips up to the
  // length set in the tag.
  for (int y = 1; y < kSide; ++y) TavmAppendStrip(HandleOf(*page), row.data(), row.size());
  EXPECT_EQ(Measure(*page, Amount), 100);
}

TEST_F(ColorDetection, FailsOnAnUnknownPhotometricAndOnAHugeGreyLookingPage) {
  const PagePtr ycc = Form(Color::White, kRed, kRed);
  // Only the tag changes; the pixels stay as they were written, so it is the photometric value
  // alone that makes the filter fail.
  ycc->SetTag(TagInt(kTagPhotometric, 6));
  EXPECT_THAT([&] { Measure(*ycc, Amount); }, FailsInFilter("ColorAutoDetection"));
  EXPECT_THAT([] { Measure(*MakePage(ColorFormat::Rgb, 32'768, 1, Color::White), Amount); },
              ThrowsText<TavFilterException>("The image has dimension greater than 32K pixels."));
}

TEST_F(ColorDetection, ContentIsTheShareOfColouredPixelsAtTheGivenSettings) {
  const auto content = [](const TavImage& page, int threshold, int sampleSize = 3) {
    ColorContentDetection filter;
    filter.SetThreshold(threshold);
    filter.SetSampleSize(sampleSize);
    const FilterRun run = RunFilter(filter, page);
    EXPECT_EQ(run.page, nullptr);
    return run.result.Get<double>("ColorContent");
  };
  // A brown whose channels spread over 40 levels, and red on 6 percent of a page.
  const Color brown = Color::FromRgb(150, 130, 110);
  for (const ColorFormat format : {ColorFormat::Rgb, ColorFormat::Palette8, ColorFormat::Bgr}) {
    // The brown passes at 199 and fails at 200, which pins the step for this spread, and all three
    // formats must agree on it.
    EXPECT_EQ(content(*MakePage(format, 30, 20, brown), 199), 100);
    EXPECT_EQ(content(*MakePage(format, 30, 20, brown), 200), 0);
    EXPECT_EQ(content(*Form(Color::White, kRed, Color::Black, format), 100), 6);
  }
  EXPECT_EQ(content(*Form(Color::White, kRed, Color::Black, ColorFormat::Gray8White0), 0), 0);

  // Too small to count in a block of cells of 3 pixels, but not of 1.
  const PagePtr speck =
      MakePage(ColorFormat::Rgb, {"....", "....", "....", "..r.", "....", "....", "...."});
  EXPECT_EQ(content(*speck, 100), 0);
  // One red pixel among 4 x 7 = 28. The share is a double and is not rounded to whole percent.
  EXPECT_EQ(content(*speck, 100, 1), 100.0 / 28);
}

}  // namespace
}  // namespace Tavrenna::TavIp
