/*
 * Drives the blank detector directly, through MeasureBlankPage and through CDetectBlank. The pages
 * are tiny pictures of dots and # signs, so each count can be checked by hand. CDetectBlank takes
 * its settings in Init, then detects, and after a traced run also hands out a description and a
 * debug page.
 */
#include <tavip/analysis/blank/detect_blank.h>

#include "support/filters.h"
#include "support/sheets.h"

namespace TavIpLib {
namespace {

using namespace Tavrenna;
using namespace TavIpTest;
using BlankDetector = PageTest;

// At 100 dpi every length is a number of pixels.
constexpr BLANK_PARAMS kParams{.MinClumpLength = 2,
                               .LineNoiseLevel = 2,
                               .MaxTransitions = 100,
                               .AutoDespeckle = true,
                               .NoiseSize = 1,
                               .fullEvaluation = true};

BLANK_RESULTS Measure(const PagePicture& picture, CoreMargins margins = {},
                      BLANK_PARAMS params = kParams) {
  BLANK_RESULTS results;
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, picture, 100);
  EXPECT_EQ(MeasureBlankPage(HandleOf(*page), &margins, &params, &results), 0);
  return results;
}

TEST_F(BlankDetector, AClumpIsLongAndDarkEnoughAndEndsOnThePage) {
  // A row is dark with more than two black pixels, and a clump needs two such rows and a row that
  // ends it. Rows 0 and 1 form one, closed by row 2. Row 3 stands alone, rows 4 and 5 are too
  // light, and rows 6 and 7 run off the page.
  const PagePicture picture{"###.", "###.", "....", "###.", "##..", "##..", "###.", "###."};
  EXPECT_EQ(Measure(picture).Clumps, 1);
  EXPECT_EQ(Measure(picture, {.left = 1}).Clumps, 0);

  BLANK_PARAMS hasty = kParams;
  hasty.fullEvaluation = false;
  // Seven rows of one run make 14. Without full evaluation the count stops at the first clump,
  // after two rows.
  EXPECT_EQ(Measure(picture).Transitions, 14);
  EXPECT_EQ(Measure(picture, {}, hasty).Transitions, 4);
}

TEST_F(BlankDetector, IgnoresSpecksOnceAQuarterOfTheRowsHaveThree) {
  PagePicture picture(8, "..........");
  // Row 0 holds three single pixels and a pair, row 2 only two specks, too few to be dirty. Their
  // eight runs make 16 transitions.
  picture[0] = ".#.#.#.##.";
  picture[2] = "#.#.#....#";  // Runs that touch an edge are no specks.
  const BLANK_RESULTS clean = Measure(picture);
  EXPECT_EQ(clean.DirtyLines, 1);
  EXPECT_EQ(clean.Transitions, 16);

  // Now two of eight rows are dirty, which is enough. Single pixels are dropped, those at the
  // edges of row 2 included, and just the pair in row 0 remains.
  picture[4] = ".#.#.#....";
  const BLANK_RESULTS dusty = Measure(picture);
  EXPECT_TRUE(dusty.AutoDespeckleActivated);
  EXPECT_EQ(dusty.Transitions, 2);
  EXPECT_EQ(dusty.BlackAreaRatio, 2 / 80.0f);
}

TEST_F(BlankDetector, AFailureOrAnEmptyAreaLeavesNoResultsAndNoBlankPage) {
  const PagePtr white = BitonalSheet(Sheet(20, 20));
  const PagePtr truncated = MakeTruncatedPage(ColorFormat::BlackWhite0);
  const struct {
    const TavImage& page;
    int margin;
    int status;
  } cases[] = {{*white, 10, 0}, {*white, -1, ERR_BAD_ARGUMENT}, {*truncated, 0, ERR_OUT_OF_MEMORY}};
  for (const auto& [page, margin, status] : cases) {
    CDetectBlank detector;
    // An area limit of 1 would accept any share of black, and blank and the results start out
    // nonzero, so the zeros checked below must come from the call. Two margins of 10 use up all 20
    // pixels, which gives status 0 but no blank page.
    detector.Init(CDetectBlankSettingsEx({margin, margin, 0, 0}, true, 1, 4, 0, 4, 1, true, 50, 1,
                                         kBlankModeBlackArea, false));
    CDetectBlankResults results(true, 1, 1, true, 1, true, 1, true, 1, 1, 1);
    int blank = 1;
    EXPECT_EQ(detector.DetectBlankEx(HandleOf(page), &blank, &results), status);
    EXPECT_EQ(blank, 0);
    EXPECT_FALSE(results.GetBlackAreaRatioTestPassed());
    EXPECT_EQ(results.GetTransitions(), 0);
  }
}

TEST_F(BlankDetector, ATracedRunDescribesItselfAndFramesTheMargins) {
  const PagePicture picture{"........", "........", "...##...", "........", "........", "#......."};
  for (const ColorFormat format : {ColorFormat::BlackWhite1, ColorFormat::Rgb}) {
    const PagePtr page = MakePage(format, picture, 50);
    CDetectBlank detector;
    int blank = 0;
    // The margins leave 5 by 3 pixels, 2 of them black, and 2 / 15 is reported as 133 thousandths.
    // The failed transitions test does not count in area mode.
    detector.Init(CDetectBlankSettings({1, 2, 1, 2}, kBlankModeBlackArea, 0, 0.5f, true));
    EXPECT_EQ(detector.GetDebugInfo(), nullptr);
    ASSERT_EQ(detector.DetectBlank(HandleOf(*page), &blank), 0);
    EXPECT_EQ(blank, 1);
    EXPECT_STREQ(detector.GetDebugInfo(),
                 L"AutoDespeckleActivated = 1\r\nDirtyLines = 0\r\nLines = 3\r\n"
                 L"ClumpTestPassed = 1\r\nClumps = 0\r\nTransitionsTestPassed = 0\r\n"
                 L"Transitions = 2\r\nBlackAreaRatioTestPassed = 1\r\nBlackAreaRatio = 133\r\n"
                 L"HDPI = 50\r\nVDPI = 50\r\n");
    // The left and top lines of the frame lie on the first pixels inside the area, the right and
    // bottom lines on the first pixels of the margin.
    EXPECT_EQ(
        PictureOf(TavImage(detector.DetachDebugPage())),
        (PagePicture{"........", ".######.", ".#.##.#.", ".#....#.", ".######.", "#......."}));
  }
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, picture);
  // One margin of 0 is enough for no frame to be drawn.
  EXPECT_EQ(PictureOf(TavImage(MakeMarginPage(HandleOf(*page), {1, 0, 1, 1}))), picture);
}

TEST_F(BlankDetector, CopiesPagesOfMoreThanSixteenBitsInEitherDirection) {
  // Both long sides exceed 65535, and the only black pixel is the last one. With an area limit of
  // 0 it decides the verdict, so a size cut to 16 bits would lose it.
  for (const auto& [width, height] : {std::pair{270'000, 2}, {2, 70'000}}) {
    const PagePtr page =
        MakePage(ColorFormat::Gray8White1, Sheet(width, height, {{width - 1, height - 1, 1, 1}}));
    CDetectBlank detector;
    detector.Init(CDetectBlankSettings({}, kBlankModeBlackArea, 0, 0, false));
    int blank = 1;
    EXPECT_EQ(detector.DetectBlank(HandleOf(*page), &blank), 0);
    EXPECT_EQ(blank, 0);
  }
}

}  // namespace
}  // namespace TavIpLib
