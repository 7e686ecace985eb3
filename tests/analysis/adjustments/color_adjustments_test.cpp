/*
 * Checks ColorAdjustments by the exact colours it makes of small pages, nearly all one pixel high.
 * Adjusted turns a list of colours into such a page and the result back into a list; Automatic
 * sets the algorithm, mode and rule first. The expected levels are cut down to whole numbers, not
 * rounded, and clipped to 0 to 255, so a change of rounding in the filter shows up here.
 */
#include <tavip/analysis/adjustments/color_adjustments.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using enum AdjustmentAlgorithm;
using enum AlgorithmApplyMode;
using enum LinearAlgorithmMode;
using Adjustments = FilterTest;
using Colors = std::vector<Color>;

constexpr auto Rgb = Color::FromRgb;

// What the filter makes of a page that is one row of these colours.
Colors Adjusted(const ColorAdjustments& filter, const Colors& colors) {
  const PagePtr page =
      MakePage(ColorFormat::Bgr, colors.size(), 1, [&](int x, int) { return colors[x]; });
  // The loop below needs three bytes a pixel and no padding at the end of the row.
  const std::vector<std::uint8_t> rgb = RunFilter(filter, *page).page->GetPixels(ColorFormat::Rgb);
  Colors adjusted;
  for (std::size_t i = 0; i < rgb.size(); i += 3)
    adjusted.push_back(Rgb(rgb[i], rgb[i + 1], rgb[i + 2]));
  return adjusted;
}

Colors Automatic(AdjustmentAlgorithm algorithm, AlgorithmApplyMode mode, LinearAlgorithmMode rule,
                 const Colors& colors) {
  // A new filter is in automatic mode, so only the tests of curves have to switch it.
  ColorAdjustments filter;
  filter.SetAlgorithm(algorithm);
  filter.SetApplyMode(mode);
  filter.SetLinearMode(rule);
  return Adjusted(filter, colors);
}

TEST_F(Adjustments, PresetsMapBlackGreyAndWhite) {
  using enum PolynomialPreset;
  for (const auto& [preset, levels] : {std::pair{Same, std::array{0, 128, 255}},
                                       {Invert, {255, 127, 0}},
                                       {Lighten, {0, 191, 255}},
                                       {Darken, {0, 64, 255}},
                                       {Contrast, {0, 128, 254}}}) {
    ColorAdjustments filter;
    filter.SetAutoMode(false);
    filter.SetPreset(preset, ChannelType::Rgb);
    // Going through XML also shows that the preset survives saving and loading.
    EXPECT_EQ(Adjusted(*ThroughXml(filter), {Grey(0), Grey(128), Grey(255)}),
              (Colors{Grey(levels[0]), Grey(levels[1]), Grey(levels[2])}));
  }
}

TEST_F(Adjustments, ChannelCurvesAndTheCommonCurveDisplaceEachOther) {
  ColorAdjustments filter;
  filter.SetAutoMode(false);
  filter.SetPreset(PolynomialPreset::Lighten, ChannelType::Rgb);
  filter.SetPreset(PolynomialPreset::Invert, ChannelType::Red);
  // A constant of twice full scale, so any blue is clipped to 255. Green stays 77 because setting
  // the red curve has already displaced the common Lighten.
  filter.SetPolynomialB(std::make_shared<Polynomial>(std::vector{2.0}));
  EXPECT_EQ(Adjusted(filter, {Rgb(0, 77, 5)}), Colors{Rgb(255, 77, 255)});
  filter.SetPolynomialRgb(Polynomial::UnityPolynomial());
  EXPECT_EQ(Adjusted(filter, {Rgb(0, 77, 5)}), Colors{Rgb(0, 77, 5)});
}

TEST_F(Adjustments, PassABitonalPageAndNameTheStepThatFailed) {
  ColorAdjustments filter;
  EXPECT_EQ(RunFilter(filter, *MakePage(ColorFormat::BlackWhite1, {"#."})).page, nullptr);
  EXPECT_THAT([&] { RunFilter(filter, *MakeTruncatedPage(ColorFormat::Rgb)); },
              ThrowsText<TavException>("Cannot retreive data from page"));
  filter.SetAutoMode(false);
  filter.SetPolynomialG(std::make_shared<Polynomial>());
  EXPECT_THROW(Adjusted(filter, {Grey(1)}), TavException);
}

TEST_F(Adjustments, StretchBetweenPercentiles) {
  // One pixel of each red from 50 to 149: the limits are 53 and 145.
  Colors ramp;
  for (int i = 0; i < 100; ++i) ramp.push_back(Rgb(50 + i, 0, i < 50 ? 100 : 150));
  const Colors byChannel = Automatic(Linear, ByChannel, Percentiles, ramp);
  // Red 53 is the lower limit and gives 0; 54 gives 255 * 1 / 92 = 2.8, cut to 2. Blue 100 gives
  // 5, as limits of 99 and 150 make it: 255 * 1 / 51.
  EXPECT_EQ(byChannel[3], Rgb(0, 0, 5));
  EXPECT_EQ(byChannel[4], Rgb(2, 0, 5));
  EXPECT_EQ(byChannel[94], Rgb(252, 0, 255));

  // The luminance of grey 128 is 127, so the limits are 126 and 211.
  EXPECT_EQ(Adjusted(ColorAdjustments(), {Grey(128), Rgb(255, 210, 100)}),
            (Colors{Grey(6), Rgb(255, 252, 0)}));
}

TEST_F(Adjustments, StretchBetweenTonesThatAreNotRare) {
  Colors page(400, Grey(100));
  page.insert(page.end(), {Grey(10), Grey(65), Grey(65), Grey(150), Grey(150), Grey(255)});
  const Colors stretched = Automatic(Linear, ByChannel, CutoffFraction, page);
  // One pixel in 406 is rare and two are not, so the limits are 65 and 150, and 100 becomes 35 *
  // 255 / 85 = 105. Index 399 is the last of the 400 greys.
  EXPECT_EQ(Colors(stretched.begin() + 399, stretched.end()),
            (Colors{Grey(105), Grey(0), Grey(0), Grey(0), Grey(255), Grey(255), Grey(255)}));
}

TEST_F(Adjustments, LeaveAPageWithNothingToSpread) {
  for (const Color color : {Color::Black, Color::White}) {
    for (const auto algorithm : {Linear, Nonlinear}) {
      for (const auto mode : {ByChannel, ByLuminosity}) {
        for (const auto rule : {CutoffFraction, Percentiles}) {
          EXPECT_EQ(Automatic(algorithm, mode, rule, Colors(3, color)), Colors(3, color));
        }
      }
    }
  }
  EXPECT_EQ(Automatic(Linear, ByChannel, CutoffFraction, {Rgb(9, 80, 200)}),
            Colors{Rgb(9, 80, 200)});
}

TEST_F(Adjustments, EqualiseEachChannel) {
  // Each level becomes the share of pixels at or below it, with those at level 0 left out. Red has
  // three others: 1/3, 2/3 and 1 give 85, 170 and 255. Green has none at 0, so 8 gives 1/4, or 63.
  // Blue has nothing above 0 and must stay 0 without a division by zero.
  EXPECT_EQ(Automatic(Nonlinear, ByChannel, Percentiles,
                      {Rgb(0, 9, 0), Rgb(10, 9, 0), Rgb(11, 8, 0), Rgb(12, 200, 0)}),
            (Colors{Rgb(0, 191, 0), Rgb(85, 191, 0), Rgb(170, 63, 0), Rgb(255, 255, 0)}));
}

TEST_F(Adjustments, EqualiseLightnessKeepingHueAndSaturation) {
  // The lightnesses become 0, 1/4, 1/2, 3/4 and 1.
  const Colors page{Color::Black, Rgb(30, 10, 20), Rgb(20, 60, 30), Rgb(50, 75, 150), Color::White};
  // The second colour has saturation 1/2; at lightness 1/4 its channels are 3/8, 1/8 and 1/4 of
  // 255, cut to 95, 31 and 63.
  const Colors expected{Color::Black, Rgb(95, 31, 63), Rgb(63, 191, 95), Rgb(159, 175, 223),
                        Color::White};
  EXPECT_EQ(Automatic(Nonlinear, ByLuminosity, Percentiles, page), expected);

  // In single precision 41 times its reciprocal is less than 1.
  EXPECT_EQ(Automatic(Nonlinear, ByLuminosity, Percentiles, Colors(41, Color::White)),
            Colors(41, Color::White));
}

}  // namespace
}  // namespace Tavrenna::TavIp
