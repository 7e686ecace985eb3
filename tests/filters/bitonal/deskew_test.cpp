/*
 * Checks the detection and removal of skew on text pages drawn at a known angle. The angle that a
 * filter reports is compared with the drawn one, and a straightened page is then measured again by
 * a second, detect-only run, so detection also serves to judge the correction. Small hand-drawn
 * pictures pin down the sense of rotation, and further tests cover fill colours, limits, saved
 * settings and the bitonal filter, which counts in tenths of a degree.
 */
#include <cmath>

#include <tavip/tavip.h>

#include "support/filters.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;
using DeskewFilter = FilterTest;

PagePtr TextTurnedBy(double degrees, ColorFormat format = ColorFormat::BlackWhite0) {
  return MakeTextPage(
      format, {.width = 900, .height = 600, .margin = 90, .dpi = 150, .clockwiseDegrees = degrees});
}

// Measures without correcting: in detect-only mode the run must hand back no page. The angle has
// the sign of the drawn turn, positive for clockwise.
double SkewOf(const TavImage& page, DeskewQuality quality = DeskewQuality::Fast) {
  Deskew filter;
  filter.SetMode(DeskewMode::DetectOnly);
  filter.SetQuality(quality);
  const FilterRun run = RunFilter(filter, page);
  EXPECT_FALSE(run.page);
  return run.result.Get<double>("SkewAngle");
}

class DeskewOfFormat : public FilterTest, public testing::WithParamInterface<ColorFormat> {};
INSTANTIATE_TEST_SUITE_P(, DeskewOfFormat,
                         testing::Values(ColorFormat::BlackWhite0, ColorFormat::BlackWhite1,
                                         ColorFormat::Gray8White0, ColorFormat::Rgb));

TEST_P(DeskewOfFormat, StraightensAPageTurnedEitherWay) {
  constexpr double kTolerance = 0.201;
  for (const double degrees : {-9.0, -2.4, 1.3, 7.5}) {
    const PagePtr page = TextTurnedBy(degrees, GetParam());
    const FilterRun run = RunFilter(Deskew(), *page);
    EXPECT_NEAR(run.result.Get<double>("SkewAngle"), degrees, kTolerance);
    // An assertion that ends the test here, because the lines below dereference the page.
    ASSERT_TRUE(run.page);
    EXPECT_NEAR(SkewOf(*run.page), 0, kTolerance) << degrees;
    EXPECT_EQ(run.page->GetColorFormat().BitsPerSample, GetParam().BitsPerSample);
    EXPECT_EQ(run.page->GetXResolution(), Rational(150));
    // The turn back uncovers the corner, which takes the default white fill.
    EXPECT_EQ(PixelAt(*run.page, 0, 0), Color::White);
  }
}

TEST_P(DeskewOfFormat, AFixedAngleTurnsClockwise) {
  const PagePtr page = MakePage(GetParam(), {"#..", "##."});
  Deskew filter;
  filter.SetMode(DeskewMode::FixedAngle);
  // Nothing turns until an angle is set, so the mode alone yields no page.
  EXPECT_FALSE(RunFilter(filter, *page).page);
  filter.SetFixedAngle(90);
  const FilterRun run = RunFilter(filter, *page);
  // Clockwise, the left column read from bottom to top becomes the first row: "##", then "#.",
  // then "..".
  EXPECT_EQ(PictureOf(*run.page), (PagePicture{"##", "#.", ".."}));
  // A fixed turn measures nothing, so there is no SkewAngle entry to read.
  EXPECT_EQ(run.result.size(), 0);
}

// Pages of one colour offer no lines to follow. They must report exactly 0 and produce no page,
// even at 1 x 1 or 32767 x 2.
TEST_P(DeskewOfFormat, LeavesAPageWithoutLinesUnchanged) {
  for (const Color color : {Color::White, Color::Black}) {
    for (const auto& [width, height] : {std::pair(1, 1), {220, 220}, {32767, 2}}) {
      const FilterRun run = RunFilter(Deskew(), *MakePage(GetParam(), width, height, color));
      EXPECT_FALSE(run.page);
      EXPECT_EQ(run.result.Get<double>("SkewAngle"), 0);
    }
  }
}

TEST_F(DeskewFilter, RemovingShearInBothDirectionsStraightensThePage) {
  Deskew filter;
  filter.SetDirection(DeskewDirection::Both);
  filter.SetRemoveShear(true);
  const FilterRun run = RunFilter(filter, *TextTurnedBy(3));
  EXPECT_NEAR(run.result.Get<double>("SkewAngle"), 3, 0.201);
  ASSERT_TRUE(run.page);
  EXPECT_NEAR(SkewOf(*run.page), 0, 0.201);
}

TEST_F(DeskewFilter, FillsTheCornersWithTheFillColour) {
  Deskew filter;
  filter.SetFillColor(Color::FromRgb(200, 100, 0));
  EXPECT_EQ(PixelAt(*RunFilter(filter, *TextTurnedBy(3, ColorFormat::Rgb)).page, 0, 0),
            filter.GetFillColor());
  // A bitonal page can't hold the orange, which comes out as white here; black stays black.
  EXPECT_EQ(PixelAt(*RunFilter(filter, *TextTurnedBy(3)).page, 0, 0), Color::White);
  filter.SetFillColor(Color::Black);
  EXPECT_EQ(PixelAt(*RunFilter(filter, *TextTurnedBy(3)).page, 0, 0), Color::Black);
}

TEST_F(DeskewFilter, LeavesASkewUpToTheMinimum) {
  Deskew filter;
  filter.SetMinAngle(3);
  EXPECT_FALSE(RunFilter(filter, *TextTurnedBy(-2.5, ColorFormat::Gray8White1)).page);
  const PagePtr bitonal = TextTurnedBy(-2.5);
  // Below the minimum the grey page above gives no page at all, while the bitonal one gives a page
  // with the same pixels.
  EXPECT_TRUE(SamePixels(*RunFilter(filter, *bitonal).page, *bitonal));
}

TEST_F(DeskewFilter, GoodQualitySeesInkThatIsTooFaintForAFixedLevel) {
  const PagePtr page = MakeTextPage(
      ColorFormat::Gray8White1,
      {.width = 1100, .height = 600, .margin = 90, .dpi = 200, .clockwiseDegrees = 4, .ink = 140});
  // The same faint page reads as straight at Fast quality and as 4 degrees at Good.
  EXPECT_EQ(SkewOf(*page), 0);
  EXPECT_NEAR(SkewOf(*page, DeskewQuality::Good), 4, 0.201);
}

TEST_F(DeskewFilter, SavesItsSettingsInAFixedOrderAndChecksThem) {
  Deskew filter;
  filter.SetFixedAngle(-2.5);
  filter.SetFeatures(DeskewFeatures::Image);
  XmlElement element;
  ThroughXml(filter)->WriteXml(element);
  std::string saved;
  for (const XmlElement& child : element.Children) saved += child.Name + "=" + child.Text + " ";
  // Only FixedAngle and Features were changed, so the other values are the defaults. The
  // comparison is with one string, so a change in the order of the elements fails too.
  EXPECT_EQ(saved,
            "FillColor=ffffffff FixedAngle=-2.5 Quality=Fast Features=Image Direction=Horizontal "
            "Mode=DetectAndDeskew RemoveShear=false AreaPercent=80 MaxAngle=25 MinAngle=0 ");

  EXPECT_THROW(filter.SetMaxAngle(0), ArgumentOutOfRangeException);
  EXPECT_THROW(filter.SetMinAngle(46), ArgumentOutOfRangeException);
  EXPECT_THROW(filter.SetFixedAngle(NAN), ArgumentOutOfRangeException);
  EXPECT_THROW(filter.SetMode(DeskewMode{4}), ArgumentOutOfRangeException);
  EXPECT_THROW(filter.SetRegion(nullptr), NotSupportedException);
}

TEST_F(DeskewFilter, TheBitonalOneMeasuresOrTakesTenthsOfADegree) {
  const PagePtr page = TextTurnedBy(-6);
  BinaryDeskew filter;
  FilterRun run = RunFilter(filter, *page);
  // The angle is a 16-bit count of tenths, so -6 degrees reads as about -60, give or take 0.2
  // degrees.
  EXPECT_NEAR(run.result.Get<std::int16_t>("Vertical Angle"), -60, 2);
  EXPECT_NEAR(SkewOf(*run.page), 0, 0.201);

  filter.SetMinAngle(filter.GetMaxAngle());
  EXPECT_FALSE(RunFilter(filter, *page).page);

  // The fixed angle counts tenths as well and loses its fraction: -12.7 becomes -12, or -1.2
  // degrees. It names the skew to take away, so a page at -6 is left at -6 + 1.2 = -4.8. It
  // applies although the minimum still equals the maximum.
  filter.SetFixedAngle(-12.7);
  run = RunFilter(*ThroughXml(filter), *page);
  EXPECT_EQ(run.result.Get<std::int16_t>("Horizontal Angle"), -12);
  EXPECT_NEAR(SkewOf(*run.page), -4.8, 0.201);
}

TEST_F(DeskewFilter, TheBitonalOneFailsWhenTheResultWouldBeTooWide) {
  BinaryDeskew filter;
  filter.SetFixedAngle(50);
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, 32767, 12, Color::White);
  EXPECT_THAT([&] { RunFilter(filter, *page); }, FailsInFilter("BinaryDeskew"));
}

}  // namespace
}  // namespace TavIpTest
