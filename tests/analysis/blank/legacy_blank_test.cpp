/*
 * Checks blank detection that reads its settings from a profile and writes its reasons to a log.
 * InitLegacyBlank, DetectLegacyBlank and DoneLegacyBlank share state outside the fixture, so a
 * test writes the profile into its own folder, initialises, detects, and shuts down at the end.
 * The profile selects area mode or despeckle mode, and each has its own form of log.
 * MeasureBlankPageStats takes its parameters directly and needs no initialising.
 */
#include <tavip/analysis/blank/legacy_blank.h>
#include <tavip/analysis/blank/row_scan.h>

#include "support/environment.h"
#include "support/filters.h"
#include "support/sheets.h"

namespace TavIpLib {
namespace {

using namespace Tavrenna;
using namespace TavIpTest;
using testing::EndsWith;
using testing::HasSubstr;

// Pages are 100 dpi, so that every length is a number of pixels.
class LegacyBlank : public PageTest {
 protected:
  // This body runs before m_folder is destroyed, so the settings folder still exists during
  // shutdown.
  ~LegacyBlank() override { DoneLegacyBlank(); }

  // The profile has to be written first, because initialising is what makes new keys take effect.
  void Init(const std::string& keys, int sensitivity = 0) {
    m_folder.Write("win.ini", "[Quillmark]\n" + keys);
    InitLegacyBlank(sensitivity);
  }
  static int Detect(const GreyPixels& sheet, ColorFormat format = ColorFormat::BlackWhite0) {
    return DetectLegacyBlank(HandleOf(*MakePage(format, sheet, 100)));
  }
  std::string Log() const { return m_folder.Read("blanklog.txt"); }

  ScopedSettingsFolder m_folder;
};

// Each row has one run per tooth, so 40 teeth give 80 transitions a row.
GreyPixels Comb(int teeth, int rows) {
  GreyPixels sheet = Sheet(200, 100);
  for (int i = 0; i < teeth; ++i) sheet.Fill(30 + 2 * i, 30, 1, rows, 0);
  return sheet;
}

TEST_F(LegacyBlank, AreaModeTestsTransitionsClumpsAndBlackAndLogsWhy) {
  Init("BlankPageLog=1", 2);
  // The strip in the left 25 columns is not counted. The block is 200 of 20000 pixels, 10 per
  // thousand, which is just allowed; two columns more make 11.
  EXPECT_EQ(Detect(Sheet(200, 100, {{30, 30, 20, 10}, {0, 0, 25, 100}})), 1);
  EXPECT_EQ(Detect(Sheet(200, 100, {{30, 30, 22, 10}})), 0);
  // A clump needs more than four rows here, so blocks of five and four rows make one clump, and
  // five and five make two.
  EXPECT_EQ(Detect(Sheet(200, 100, {{30, 30, 2, 5}, {30, 40, 2, 4}})), 1);
  EXPECT_EQ(Detect(Sheet(200, 100, {{30, 30, 2, 5}, {30, 40, 2, 5}})), 0);
  // Four rows form no clump, but their 320 transitions exceed 2 for each of the 100 rows.
  EXPECT_EQ(Detect(Comb(40, 4)), 0);
  EXPECT_EQ(Detect(Sheet(8, 8192)), 0);
  EXPECT_EQ(Log(),
            "\nBlank Page Detection Initialize!\nParams:\tMinClumpLength=4\n\tMaxClumps=1\n"
            "\tMaxAreaRatio=10\n\tLineNoiseLevel=1\n\tMaxTransitions=2\n"
            "BlankPage Detected!\n"
            "BlankPage Failed: MaxAreaRatio=10 Got=11\n"
            "BlankPage Detected!\n"
            "BlankPage Failed: MaxClumps=1 Got=2\n"
            "BlankPage Failed: MaxTransitions=200 Got=320\n"
            "Page is too large to be blank!\n");
}

TEST_F(LegacyBlank, DespeckleModeCountsItsPagesInTheLog) {
  Init("OriginalBlankDetection=0\nBlankPageLog=1\n");
  // Specks fill 25 of 100 rows, a quarter, so despeckling removes the whole comb. With 24 rows it
  // stays off, and counting stops inside row 37: seven rows give 560, and 21 more teeth take it
  // past 600.
  EXPECT_EQ(Detect(Comb(40, 25)), 1);
  EXPECT_THAT(Log(), EndsWith("\r\n-----PAGE 1 - LOG MODE-----\r\n\tAuto Despeckle Results: Dirty "
                              "page.  Despeckling ON\r\nBlankPage Detected!\r\n"));
  EXPECT_EQ(Detect(Comb(40, 24)), 0);
  EXPECT_THAT(Log(), EndsWith("Depeckling OFF\r\n\tFAILED TRANSITIONS TEST!  Failed 37% of the way "
                              "down the page (602 transitions)\r\n"));
  // The clump fills rows 30 to 33 and is noticed at row 34. Unlike in area mode, four rows
  // suffice.
  EXPECT_EQ(Detect(Sheet(200, 100, {{30, 30, 5, 4}})), 0);
  EXPECT_THAT(Log(), EndsWith("Found at least 1 clump(s) 34% of the way down the page\r\n"));
  // The bar is too long to be print, and the two squares lie flush with the 25 pixel margins, so
  // none of them counts.
  EXPECT_EQ(Detect(Sheet(200, 100, {{30, 30, 51, 4}, {25, 50, 9, 9}, {166, 70, 9, 9}})), 1);
  EXPECT_EQ(Detect(Sheet(50, 100, {{20, 30, 5, 4}})), 1);
  EXPECT_THAT(Log(), EndsWith("Left and right margins overlap!  Returning page as blank!\r\n"));

  Init("OriginalBlankDetection=0\nBlankPageLog=2\nMaxClumps=1\n");
  // The second Init closed the first session, and its summary covers the five pages above. At log
  // level 2 this page writes nothing after it.
  EXPECT_EQ(Detect(Sheet(200, 100, {{30, 30, 5, 4}})), 1);
  EXPECT_THAT(Log(), EndsWith("\r\nBlank Page Detection Done!  3 out of 5 pages blank.\r\n"));
}

TEST_F(LegacyBlank, DespeckleModeBringsItsSettingsIntoRange) {
  // Values that are too large are capped, and a LeftMargin of -1 goes back to the 25 that the
  // unset right margin has. MaxBlackRun ends at 2000, one above the capped NoiseSize.
  Init(
      "OriginalBlankDetection=0\nBlankPageLog=1\nNoiseSize=5000\nMaxBlackRun=3\nTopMargin=9999\n"
      "LeftMargin=-1\nMinClumpLength=0\nMaxTransitions=-5\n");
  EXPECT_EQ(
      Log(),
      "\r\nBlank Page Detection Initialize!\r\nParams:\r\n\tMaxTransitions\t= 6\r\n"
      "\tMaxClumps\t= 0\r\n\tMinClumpLength\t= 4/100 inch\r\n\tLineNoiseLevel\t= 4/100 inch\r\n"
      "\tTop Margin\t= 2000/100 inch\r\n\tBottom Margin\t= 0/100 inch\r\n"
      "\tLeft Margin\t= 25/100 inch\r\n\tRight Margin\t= 25/100 inch\r\n\r\n"
      "\tAuto Despeckle\t= ON\r\n\tNoiseSize\t= 1999/100 inch\r\n"
      "\tBlackRunReject\t= ON\r\n\tMaxBlackRun\t= 2000/100 inch\r\n");
}

TEST_F(LegacyBlank, TheProfileChoosesTheThresholdForGreyPages) {
  GreyPixels darkPaper = Sheet(200, 200);
  darkPaper.Fill(0, 0, 200, 200, 120);
  Init("");
  EXPECT_EQ(Detect(darkPaper, ColorFormat::Gray8White1), 0);
  Init("ThresholdType=1\n");
  EXPECT_EQ(Detect(darkPaper, ColorFormat::Gray8White1), 1);
  Init("ThresholdType=3\n");
  EXPECT_EQ(Detect(darkPaper, ColorFormat::Gray8White1), 0);
}

TEST_F(LegacyBlank, StatisticsDescribeTheClumpsInAsMuchTextAsFits) {
  const PagePtr page = BitonalSheet(
      Sheet(200, 40, {{5, 2, 3, 2}, {20, 3, 4, 1}, {5, 10, 9, 1}, {5, 20, 150, 2}}), 100);
  const LegacyBlankParams params{.MinClumpLength = 2, .MaxClumps = 1, .MaxTransitions = 1};
  LegacyBlankStats stats;
  std::vector<char> text(32, '?');
  EXPECT_EQ(MeasureBlankPageStats(HandleOf(*page), params, stats, text), 16);
  // An entry is the row after the clump, then the black pixels of each of its rows: rows 2 and 3
  // hold 3 and 3 + 4. Row 10 stands alone and is no clump.
  EXPECT_STREQ(text.data(), "4;3,7:22;150,150");
  EXPECT_EQ(stats.Clumps, 2);
  EXPECT_EQ(stats.ClumpTestPassed, 0);
  EXPECT_EQ(stats.Transitions, 12);
  EXPECT_EQ(stats.TransitionsTestPassed, 1);
  EXPECT_EQ(stats.Histogram[3], 2);
  // The two runs of 150 pixels are counted in bucket 101.
  EXPECT_EQ(stats.Histogram[101], 2);

  // One byte goes to the terminator, so the text is cut after three characters.
  std::vector<char> small(4);
  EXPECT_EQ(MeasureBlankPageStats(HandleOf(*page), params, stats, small), 3);
  EXPECT_STREQ(small.data(), "4;3");
  EXPECT_EQ(MeasureBlankPageStats(HandleOf(*page), params, stats, {}), 0);

  const RunRows32 rows = *GetPageRuns32(HandleOf(*page), 40, false);
  EXPECT_EQ(RowBlack(rows.Transitions(3)), 7);
  // The box covers columns 6 to 21 and rows 3 to 20: row 3 gives 2 + 2, row 10 gives 8 and row 20
  // gives 16.
  EXPECT_EQ(SumClippedBlack(rows, 6, 3, 22, 21), 2 + 2 + 8 + 16);
}

TEST_F(LegacyBlank, ReportsWhatItCannotMeasure) {
  const auto measure = [](const PagePtr& page, const LegacyBlankParams& params = {}) {
    LegacyBlankStats stats;
    return MeasureBlankPageStats(HandleOf(*page), params, stats, {});
  };
  EXPECT_EQ(measure(BitonalSheet(Sheet(9, 9), 0)), -1);
  EXPECT_EQ(measure(BitonalSheet(Sheet(8, 8192))), -2);
  EXPECT_EQ(measure(BitonalSheet(Sheet(9, 9)), {.TopMargin = 3, .LeftMargin = 3}), -3);
  EXPECT_EQ(measure(BitonalSheet(Sheet(9, 9)), {.TopMargin = -3, .LeftMargin = 3}), -4);

  for (const char* keys : {"", "OriginalBlankDetection=0"}) {
    Init(keys);
    EXPECT_EQ(DetectLegacyBlank(HandleOf(*MakeTruncatedPage(ColorFormat::BlackWhite0))),
              kTavmErrShortPage);
    for (const auto& [name, page] : AwkwardPages()) {
      // Either verdict will do for these pages; only the one without a resolution must return an
      // error.
      EXPECT_EQ(DetectLegacyBlank(HandleOf(*page)) < 0, name == "0 dpi") << name;
    }
  }
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace TavIpLib
