#include <array>
#include <random>

#include <tavip/analysis/orientation/detect_rotation.h>
#include <tavip/analysis/orientation/page_survey.h>

#include "support/filters.h"
#include "support/sheets.h"

namespace TavIpLib {
namespace {

using namespace Tavrenna;
using namespace TavIpTest;
using testing::HasSubstr;
using OrientationDetector = PageTest;

TEST_F(OrientationDetector, BandsHoldTheBlackPixelsAlongEachSideOfABox) {
  std::minstd_rand random(3);
  GreyPixels sheet = Sheet(70, 60);
  for (std::uint8_t& level : sheet.levels) level = random() % 3 ? 255 : 0;
  sheet.Fill(0, 30, 70, 1, 255);
  const PagePtr page = BitonalSheet(sheet);
  const RunRows16 rows = *GetPageRuns16(HandleOf(*page), 60, false);

  const auto black = [&](int top, int left, int bottom, int right) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) count += sheet.IsDark(x, y);
    }
    return count;
  };
  EXPECT_EQ(MeasureBlobBands(rows, 25, 31, 35, 40),
            (BlobBands{black(25, 31, 35, 33), black(25, 38, 35, 40), black(25, 31, 28, 40),
                       black(32, 31, 35, 40), black(25, 31, 35, 40)}));
  EXPECT_EQ(MeasureBlobBands(rows, 0, 0, 59, 69),
            (BlobBands{black(0, 0, 59, 10), black(0, 59, 59, 69), black(0, 0, 10, 69),
                       black(49, 0, 59, 69), black(0, 0, 59, 69)}));
}

// The verdict on `count` characters of the given mean height and width, with the counts of those
// heavy on the left, right, top and bottom, blank rows against 100 blank columns, and how busy the
// two ends of the lines are.
OrientationVerdict Judge(int count, int height, int width, std::array<int, 4> ink, int blankRows,
                         std::array<int, 2> quarters) {
  const auto [left, right, top, bottom] = ink;
  return JudgeOrientation({.chars = {.CharCount = count,
                                     .CharHeight = count * height,
                                     .CharWidth = count * width,
                                     .LeftCharCount = left,
                                     .RightCharCount = right,
                                     .TopCharCount = top,
                                     .BottomCharCount = bottom},
                           .BlankLinesH = blankRows,
                           .BlankLinesV = 100,
                           .TransHTop = quarters[0],
                           .TransHBottom = quarters[1],
                           .TransVLeft = quarters[0],
                           .TransVRight = quarters[1]},
                          kDetectPortLand);
}

TEST_F(OrientationDetector, WeighsItsEvidence) {
  using Verdict = OrientationVerdict;
  // Everything agrees, and every score is at its limit.
  EXPECT_EQ(Judge(1000, 30, 20, {800, 200, 200, 800}, 9900, {90, 10}), (Verdict{1, 100, 100}));
  EXPECT_EQ(Judge(1000, 20, 22, {800, 200, 600, 400}, 300, {45, 55}), (Verdict{2, 47, 13}));
  // With square characters the blank lines decide, and without those the ink.
  EXPECT_EQ(Judge(1000, 20, 20, {200, 800, 400, 600}, 50, {50, 50}), (Verdict{4, 56, 21}));
  EXPECT_EQ(Judge(1000, 20, 20, {200, 800, 600, 400}, 100, {50, 50}), (Verdict{3, 70, 10}));
  EXPECT_EQ(Judge(1000, 20, 20, {500, 500, 600, 400}, 100, {50, 50}), Verdict{});
  // A slight lead of the right side is not enough against heavy bottoms, and is worth half.
  EXPECT_EQ(Judge(1000, 23, 20, {490, 510, 480, 520}, 100, {50, 50}), (Verdict{1, 18, 29}));
  EXPECT_EQ(Judge(1000, 23, 20, {490, 510, 481, 520}, 100, {50, 50}), (Verdict{3, 18, 29}));
  EXPECT_EQ(Judge(199, 23, 20, {59, 41, 50, 50}, 100, {50, 50}), (Verdict{1, 26, 30}));
  EXPECT_EQ(Judge(200, 23, 20, {59, 41, 50, 50}, 100, {50, 50}), (Verdict{1, 53, 30}));
}

// On a page of fewer than 200 characters, a lead of the left side that scores over 50 and under 80
// is halved. At the band's edges: 102 against 100 scores 51, 101 scores 50, 149 scores 79 and 150
// scores 80. The lead gives seven tenths of the verdict's score; the even quarters give nothing.
TEST_F(OrientationDetector, WithFewCharactersALeadInsideTheUnsureBandIsHalved) {
  const std::pair<int, int> cases[] = {{102, 51 / 2}, {101, 50}, {149, 79 / 2}, {150, 80}};
  for (const auto& [left, ink] : cases) {
    EXPECT_EQ(Judge(199, 23, 20, {left, 100, 50, 50}, 100, {50, 50}),
              (OrientationVerdict{1, 7 * ink / 10, 30}))
        << left;
  }
}

// Groups of bars two pixels wide on a page 1000 wide and 500 high, each bar a run of every row of
// its group; turned, the same for the columns of a page 500 wide and 1000 high. No bar shares a
// column, or turned a row, with another.
GreyPixels BarPage(bool turned) {
  const struct {
    int first;
    int lines;
    int bars;
  } groups[] = {{46, 4, 11},  {100, 10, 11}, {110, 10, 2}, {120, 6, 4},   {126, 4, 6},
                {130, 3, 10}, {174, 1, 8},   {175, 1, 8},  {200, 10, 11}, {324, 1, 8},
                {325, 1, 8},  {390, 10, 11}, {450, 4, 11}};
  GreyPixels sheet = turned ? Sheet(500, 1000) : Sheet(1000, 500);
  for (int g = 0; g < std::ssize(groups); ++g) {
    for (int bar = 0; bar < groups[g].bars; ++bar) {
      const int x = 100 + 60 * bar + 3 * g;
      if (turned) {
        sheet.Fill(groups[g].first, x, groups[g].lines, 2, 0);
      } else {
        sheet.Fill(x, groups[g].first, 2, groups[g].lines, 0);
      }
    }
  }
  return sheet;
}

ROTATION_STATS SurveyBorders(const GreyPixels& sheet) {
  const PagePtr page = BitonalSheet(sheet);
  const PAGE_INFO info = GetPageInfo(HandleOf(*page));
  const RunRows16 rows = *GetPageRuns16(HandleOf(*page), info.height, false);
  const RunRows16 columns = *GetPageRuns16(HandleOf(*page), info.width, true);
  PageSurvey survey(info, rows, false);
  ScanPageBorders(survey, rows, columns);
  return survey.stats;
}

TEST_F(OrientationDetector, CountsTheBlankLinesAndWeighsTheOuterQuartersOfTheText) {
  // The text runs from the first line past the outer tenth with more than 20 transitions, row 100,
  // to the last such line before the outer tenth at the other end, row 399; rows 46 to 49 and 450
  // to 453 lie in those tenths. Its quarters are rows 100 to 174 and 325 to 399. The 30 rows of
  // 11 bars are not blank; the other 270, also those of 10 bars, are.
  //
  // A line of t transitions falls into bin min(5t / 20, 4), 20 being a fiftieth of the line's
  // length. The first quarter holds 41 empty lines in bin 0, 10 lines of 2 bars in bin 1, 6 of 4 in
  // bin 2, 4 of 6 in bin 3, and 10 lines of 11 bars, 3 of 10 and one of 8 in bin 4: it weighs
  // 1 + 41 / 5 + 10 / 4 + 6 / 3 + 4 / 2 + 14 = 29. The last quarter holds 64 empty lines and 11 in
  // bin 4, and weighs 1 + 64 / 5 + 11 = 24. Lines 175 and 324 lie between the quarters.
  const ROTATION_STATS rows = SurveyBorders(BarPage(false));
  EXPECT_EQ(rows.BorderTop, 100);
  EXPECT_EQ(rows.BorderBottom, 399);
  EXPECT_EQ(rows.BlankLinesH, 1 + 270);
  EXPECT_EQ(rows.TransHTop, 29);
  EXPECT_EQ(rows.TransHBottom, 24);

  const ROTATION_STATS columns = SurveyBorders(BarPage(true));
  EXPECT_EQ(columns.BorderLeft, 100);
  EXPECT_EQ(columns.BorderRight, 399);
  EXPECT_EQ(columns.BlankLinesV, 1 + 270);
  EXPECT_EQ(columns.TransVLeft, 29);
  EXPECT_EQ(columns.TransVRight, 24);
}

TEST_F(OrientationDetector, ScoresAPageByItsLettersBlankLinesAndQuarterWeights) {
  // Letters L, 10 by 16 pixels and 20 apart, in twelve lines with 6 blank rows between them. At the
  // places 0 to 9 and 13 every line has a letter; at 10, 11 and 12 only the first 1, 2 and 10
  // lines. 145 letters: all heavy on the left and at the bottom.
  constexpr std::array kLinesAtPlace = {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 1, 2, 10, 12};
  GreyPixels sheet = Sheet(600, 500);
  for (int place = 0; place < std::ssize(kLinesAtPlace); ++place) {
    for (int line = 0; line < kLinesAtPlace[place]; ++line) {
      sheet.Fill(100 + 20 * place, 70 + 22 * line, 3, 16, 0);
      sheet.Fill(100 + 20 * place, 83 + 22 * line, 10, 3, 0);
    }
  }
  const int mode = kDetectPortLand;
  OrientationVerdict verdict;
  ROTATION_STATS stats;
  ASSERT_EQ(OrientationCore(HandleOf(*BitonalSheet(sheet)), &mode, &verdict, &stats), 0);

  // The text spans rows 70 to 327, of which the 66 between the lines are blank, and columns 100 to
  // 369, of which the 130 between the places and the 30 of places 10 to 12 are blank: those have
  // 2, 4 and 20 transitions.
  EXPECT_EQ(stats.BlankLinesH, 1 + 66);
  EXPECT_EQ(stats.BlankLinesV, 1 + 160);
  // A column of t transitions falls into bin min(5t / 10, 4). The left quarter, columns 100 to 167,
  // holds 30 empty columns and 38 of 12 letters: 1 + 30 / 5 + 38 = 45. The right quarter, columns
  // 302 to 369, holds 30 empty ones, 8 of one letter in bin 1, 10 of two letters in bin 2 and 20
  // of 10 or 12 letters in bin 4: 1 + 30 / 5 + 8 / 4 + 10 / 3 + 20 = 32.
  EXPECT_EQ(stats.TransVLeft, 45);
  EXPECT_EQ(stats.TransVRight, 32);

  // Of 146 characters (the count starts at 1), 2321 / 146 = 15 high and 1451 / 146 = 9 wide:
  // portrait, 60 points. The blank lines suggest landscape, 35 x 94 / 228 = 14 points less; the
  // ink agrees with portrait, 5 + 5 points more: 56. The half turn: 100 for the ink, and for the
  // busier left quarter 300 x 13 / 77 = 50; 7 x 100 / 10 + 3 x 50 / 10 = 85.
  EXPECT_EQ(verdict, (OrientationVerdict{kUpright, 85, 56}));
}

TEST(WeighTransitionBins, CountsBusierLinesMore) {
  const struct {
    TransitionBins bins;
    int weight;
  } cases[] = {{{0, 0, 0, 0, 0}, 1}, {{4, 3, 2, 1, 0}, 1},   {{5, 0, 0, 0, 0}, 2},
               {{0, 4, 0, 0, 0}, 2}, {{0, 0, 3, 0, 0}, 2},   {{0, 0, 0, 2, 0}, 2},
               {{0, 0, 0, 0, 1}, 2}, {{14, 11, 8, 5, 2}, 11}};
  for (const auto& [bins, weight] : cases) {
    EXPECT_EQ(WeighTransitionBins(bins), weight) << bins[0] << " " << bins[4];
  }
}

// Letters L of one-pixel strokes, 10 wide and 20 high: 29 pixels, and with a serif 30, which is
// exactly the least share of its box, 15 %, that a character fills. Thinner blobs are set aside,
// and too few characters are left to decide.
TEST_F(OrientationDetector, ABlobFillingExactlyTheLeastShareOfItsBoxIsACharacter) {
  for (const bool serif : {true, false}) {
    GreyPixels sheet = Sheet(1200, 1200);
    for (int i = 0; i < 60; ++i) {
      const int x = 200 + 40 * (i % 20), y = 300 + 60 * (i / 20);
      sheet.Fill(x, y, 1, 20, 0);
      sheet.Fill(x, y + 19, 10, 1, 0);
      if (serif) sheet.Fill(x + 1, y, 1, 1, 0);
    }
    const int mode = kDetectPortLand;
    OrientationVerdict verdict;
    ROTATION_STATS stats;
    ASSERT_EQ(OrientationCore(HandleOf(*BitonalSheet(sheet)), &mode, &verdict, &stats), 0);
    // Every count starts at 1.
    EXPECT_EQ(std::pair(stats.chars.CharCount, stats.ThinBlobCount),
              serif ? std::pair(61, 1) : std::pair(1, 61))
        << serif;
    EXPECT_EQ(verdict, serif ? (OrientationVerdict{kUpright, 70, 100}) : OrientationVerdict{})
        << serif;
  }
}

// Letters L, which are heavy on the left and at the bottom, and one blob of each other kind.
GreyPixels Specimens(int letters) {
  GreyPixels sheet = Sheet(1000, 1000,
                           {{100, 700, 101, 20},
                            {300, 700, 66, 6},
                            {400, 700, 5, 5},
                            {500, 700, 40, 1},
                            {500, 700, 1, 40},
                            {600, 700, 50, 2}});
  for (int tooth = 0; tooth < 5; ++tooth) sheet.Fill(600 + 10 * tooth, 700, 5, 30, 0);
  for (int i = 0; i < letters; ++i) {
    sheet.Fill(200 + 20 * i, 300, 3, 16, 0);
    sheet.Fill(200 + 20 * i, 313, 10, 3, 0);
  }
  return sheet;
}

TEST_F(OrientationDetector, ADebugRunListsItsStatisticsAndOutlinesTheCharacters) {
  CDetectImageRotation detector;
  detector.Init({kDetectPortLand, true});
  int orientation = 0;
  ASSERT_EQ(detector.DetectImageRotation(HandleOf(*BitonalSheet(Specimens(19))), &orientation), 0);
  EXPECT_EQ(orientation, kUpright);
  EXPECT_GT(detector.GetScorePortLand(), 0);

  const std::wstring_view wide = detector.GetDebugInfo();
  const std::string text(wide.begin(), wide.end());
  EXPECT_EQ(std::ranges::count(text, '\n'), 39);
  EXPECT_THAT(text, HasSubstr("BlobCount = 25\r\nAllCharCount = 21\r\nCharCategory = 1\r\n"
                              "CharCount = 20\r\nCharHeight = 305\r\nCharWidth = 191\r\n"));
  EXPECT_THAT(text, HasSubstr("NoiseCount = 2\r\nHugeBlobCount = 2\r\nQueerBlobCount = 2\r\n"
                              "ThinBlobCount = 2\r\nTransBlobCount = 2\r\nSpottedBlobCount = 1\r\n"
                              "BorderLeft = 500\r\nBorderRight = 500\r\nBorderTop = 300\r\n"));
  const TavImage boxes(detector.DetachDebugPage());
  EXPECT_EQ(PixelAt(boxes, 209, 300), Color::Black);
  EXPECT_EQ(PixelAt(boxes, 208, 301), Color::White);
  EXPECT_EQ(PixelAt(boxes, 500, 400), Color::Black);

  // One letter fewer is too few for a decision.
  ASSERT_EQ(detector.DetectImageRotation(HandleOf(*BitonalSheet(Specimens(18))), &orientation), 0);
  EXPECT_EQ(detector.GetScorePortLand(), 0);
}

}  // namespace
}  // namespace TavIpLib
