/*
 * Checks how Threshold turns colour and grey pages into bitonal or grey ones. Most tests draw a
 * page with known levels, run the filter and compare which pixels came out black, since the
 * outcome depends on the surroundings of a pixel as well as on its own level. FaintSquares and
 * Thresholded serve the settings: they reduce a run to three characters and a share of black
 * paper. The last test calls the fixed threshold of the library directly, without the filter.
 */
#include <functional>

#include <tavip/analysis/threshold/conversion.h>
#include <tavip/analysis/threshold/threshold.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using ThresholdFilter = PageTest;

constexpr TextPageLayout kGreyPaper{
    .width = 600, .height = 400, .margin = 40, .paper = 170, .ink = 50};

TEST_F(ThresholdFilter, KeepsTheTextOfAGreyPageAndWhitensItsPaper) {
  const PagePtr bitonal = RunFilter(Threshold(), *MakeTextPage(ColorFormat::Rgb, kGreyPaper)).page;
  EXPECT_EQ(bitonal->GetColorFormat(), ColorFormat::BlackWhite0);

  const GreyPixels drawn = DrawTextPage(kGreyPaper);
  const GreyPixels got = GreyPixelsOf(*bitonal);
  for (std::size_t i = 0; i < drawn.levels.size(); ++i) {
    // The levels between ink and paper, at the soft edges of letters, may go either way, so only
    // pure ink and pure paper are compared.
    if (drawn.levels[i] != kGreyPaper.paper && drawn.levels[i] != kGreyPaper.ink) continue;
    ASSERT_EQ(got.levels[i] == 0, drawn.levels[i] == kGreyPaper.ink) << "pixel " << i;
  }
}

TEST_F(ThresholdFilter, HigherBrightnessGivesAWhiterPage) {
  const PagePtr page = MakeTextPage(ColorFormat::Gray8White1, kGreyPaper);
  Threshold dark, light;
  dark.SetBrightness(30);
  light.SetBrightness(70);
  EXPECT_GT(CountDarkPixels(*RunFilter(dark, *page).page),
            CountDarkPixels(*RunFilter(light, *page).page));
}

// Grey paper with three squares of ink 20, 40 and 60 levels darker than it, a paper strip below.
PagePtr FaintSquares() {
  return MakePage(ColorFormat::Rgb, 150, 80, [](int x, int y) {
    // Each square is 16 pixels wide in a field of 50, from 17 to 32, so the probe at 25 falls near
    // its middle. The levels are 180, 160 and 140 on paper of 200.
    const bool square = y >= 20 && y < 36 && x % 50 >= 17 && x % 50 < 33;
    return Grey(square ? 200 - 20 * (x / 50 + 1) : 200);
  });
}

// Which squares came out black, and how much of the paper strip did.
std::pair<std::string, double> Thresholded(const Threshold& filter) {
  // The squares are probed at one point each. The paper is counted in rows 50 to 79, well below
  // the squares that end at row 35, so their edges do not enter the share.
  const PagePtr bitonal = RunFilter(filter, *FaintSquares()).page;
  std::string squares;
  for (int x = 25; x < 150; x += 50)
    squares += PixelAt(*bitonal, x, 28) == Color::Black ? '#' : '.';
  int dark = 0;
  for (int y = 50; y < 80; ++y) {
    for (int x = 0; x < 150; ++x) dark += PixelAt(*bitonal, x, y) == Color::Black;
  }
  return {squares, dark / (30.0 * 150)};
}

TEST_F(ThresholdFilter, ContrastModeAndDitherChangeWhatTurnsBlack) {
  using enum TavImaging::ThresholdMode;
  // The strings run from the faintest square to the darkest: \".##\" means that a difference of 20
  // levels stayed white while 40 and 60 turned black. More contrast lets fainter squares through,
  // and Fast needs a stronger difference than the default mode at the same contrast.
  const struct {
    const char* setting;
    std::function<void(Threshold&)> set;
    std::string squares;
  } cases[] = {
      {"defaults", [](Threshold&) {}, ".##"},
      {"contrast 90", [](Threshold& f) { f.SetContrast(90); }, "###"},
      {"contrast 10", [](Threshold& f) { f.SetContrast(10); }, "..#"},
      {"mode Fast", [](Threshold& f) { f.SetMode(Fast); }, "..#"},
      {"mode Fast, contrast 90", [](Threshold& f) { f.SetMode(Fast), f.SetContrast(90); }, ".##"},
  };
  for (const auto& [setting, set, squares] : cases) {
    Threshold filter;
    set(filter);
    const auto [black, paper] = Thresholded(filter);
    EXPECT_EQ(black, squares) << setting;
    // The flat paper must stay entirely white, or a setting could gain squares simply by
    // blackening everything.
    EXPECT_EQ(paper, 0) << setting;
  }

  // Dots in the shade of the paper, about a fifth of them black.
  Threshold dithered;
  dithered.SetDither(true);
  // Paper of level 200 is 55 levels short of white, so 55 / 255, about 0.216, of its pixels turn
  // black.
  EXPECT_NEAR(Thresholded(dithered).second, 55 / 255.0, 0.02);
}

TEST_F(ThresholdFilter, TheTextThresholdTreatsAGreyBarAlikeUprightAndLying) {
  // Bars of grey on lighter paper, as wide as the area over which the paper is judged and a little
  // narrower or wider. A narrow bar is ink, a wide one a tinted box whose paper is its own grey.
  constexpr int kSide = 480;
  const std::pair<int, int> bars[] = {{40, 40}, {140, 48}, {248, 52}, {362, 58}};
  const auto inBar = [&](int across, int along) {
    if (along < 40 || along >= kSide - 40) return false;
    for (const auto& [start, width] : bars) {
      if (across >= start && across < start + width) return true;
    }
    return false;
  };
  const auto thresholded = [&](bool upright) {
    // The lying page is the upright one with its axes exchanged, made by swapping the arguments of
    // inBar.
    const PagePtr page = MakePage(
        ColorFormat::Gray8White1, kSide, kSide,
        [&](int x, int y) { return Grey(inBar(upright ? x : y, upright ? y : x) ? 150 : 230); },
        300);
    return GreyPixelsOf(*RunFilter(Threshold(), *page).page);
  };
  const GreyPixels upright = thresholded(true);
  const GreyPixels lying = thresholded(false);
  int differences = 0;
  for (int y = 0; y < kSide; ++y) {
    // The lying result is read with x and y exchanged, which lays the two bars over each other.
    // One differing pixel means that rows and columns are treated differently.
    for (int x = 0; x < kSide; ++x) differences += upright.At(x, y) != lying.At(y, x);
  }
  EXPECT_EQ(differences, 0);
  // The middle of each bar, from the narrowest to the widest.
  std::string middles;
  for (const auto& [start, width] : bars) {
    middles += upright.At(start + width / 2, kSide / 2) == 0 ? '#' : '.';
  }
  // Bars of 40 and 48 pixels stay ink right through; from 52 pixels on, the middle sees only its
  // own grey and turns white.
  EXPECT_EQ(middles, "##..");
}

TEST_F(ThresholdFilter, PassesPagesThatNeedNoConversion) {
  Threshold toGrey, noAlgorithm;
  toGrey.SetOutput(ThresholdOutput::Grayscale);
  noAlgorithm.SetAlgorithm(TavImaging::ThresholdAlgorithm::None);
  // No page in the result means that the caller's page already serves. That holds for either
  // bitonal format, for grey when grey is wanted, and for any page when no algorithm is chosen.
  EXPECT_EQ(RunFilter(Threshold(), *MakePage(ColorFormat::BlackWhite1, {"#."})).page, nullptr);
  EXPECT_EQ(RunFilter(toGrey, *MakePage(ColorFormat::BlackWhite0, {"#."})).page, nullptr);
  EXPECT_EQ(RunFilter(toGrey, *MakePage(ColorFormat::Gray8White0, {"#."})).page, nullptr);
  EXPECT_EQ(RunFilter(noAlgorithm, *MakePage(ColorFormat::Rgb, {"#."})).page, nullptr);
}

TEST_F(ThresholdFilter, MakesGreyOfAnyWidthAndFailsOnATruncatedPage) {
  Threshold toGrey;
  toGrey.SetOutput(ThresholdOutput::Grayscale);
  // The width is beyond 16 bits and not divisible by 4, so rows need padding where they are
  // aligned to 4 bytes. The second row is shifted by one level against the first, so a wrong row
  // start would show.
  const PagePtr wide = MakePage(
      ColorFormat::Rgb, 80'001, 2, [](int x, int y) { return Grey((x + y) % 256); }, 200);
  const PagePtr grey = RunFilter(toGrey, *wide).page;
  EXPECT_EQ(grey->GetColorFormat(), ColorFormat::Gray8White1);
  EXPECT_EQ(grey->GetYResolution(), Rational(200));
  EXPECT_TRUE(SamePixels(*grey, *wide));

  const PagePtr truncated = MakeTruncatedPage(ColorFormat::Rgb);
  EXPECT_THAT([&] { RunFilter(toGrey, *truncated); }, FailsInFilter("Threshold"));
  EXPECT_THAT([&] { RunFilter(Threshold(), *truncated); }, FailsInFilter("Threshold"));
}

TEST_F(ThresholdFilter, AFixedThresholdMakesItsOwnLevelBlack) {
  const PagePtr page = MakePage(ColorFormat::Rgb, {"+.#.r....+.", ".+.#......#"});
  const auto at = [&](int level) {
    return PictureOf(TavImage(TavIpLib::CThreshold::Bitonal(HandleOf(*page), level)));
  };
  // The pixels drawn as + and r turn black at 136 and stay white at 135: both count as level 136,
  // and a level equal to the threshold is black. With eleven columns, each bitonal row runs on
  // into a second byte.
  EXPECT_EQ(at(136), (PagePicture{"#.#.#....#.", ".#.#......#"}));
  EXPECT_EQ(at(135), (PagePicture{"..#.#......", "...#......#"}));
}

}  // namespace
}  // namespace Tavrenna::TavIp
