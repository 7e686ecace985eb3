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

TEST_F(ThresholdFilter, PassesPagesThatNeedNoConversion) {
  Threshold toGrey, noAlgorithm;
  toGrey.SetOutput(ThresholdOutput::Grayscale);
  noAlgorithm.SetAlgorithm(TavImaging::ThresholdAlgorithm::None);
  EXPECT_EQ(RunFilter(Threshold(), *MakePage(ColorFormat::BlackWhite1, {"#."})).page, nullptr);
  EXPECT_EQ(RunFilter(toGrey, *MakePage(ColorFormat::BlackWhite0, {"#."})).page, nullptr);
  EXPECT_EQ(RunFilter(toGrey, *MakePage(ColorFormat::Gray8White0, {"#."})).page, nullptr);
  EXPECT_EQ(RunFilter(noAlgorithm, *MakePage(ColorFormat::Rgb, {"#."})).page, nullptr);
}

TEST_F(ThresholdFilter, MakesGreyOfAnyWidthAndFailsOnATruncatedPage) {
  Threshold toGrey;
  toGrey.SetOutput(ThresholdOutput::Grayscale);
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
  EXPECT_EQ(at(136), (PagePicture{"#.#.#....#.", ".#.#......#"}));
  EXPECT_EQ(at(135), (PagePicture{"..#.#......", "...#......#"}));
}

}  // namespace
}  // namespace Tavrenna::TavIp
