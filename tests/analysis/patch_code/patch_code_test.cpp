/*
 * Draws separator sheets with four bars and checks the patch code, its type and its rectangle as
 * found by the detection filter, and at times by PatchCodeCheck beneath it. Separator draws the
 * bars upright or lying, Filter picks the algorithm and direction, and CodeOn runs the search and
 * returns the name of the code. Most tests go through both directions, swapping the axes of a
 * rectangle so that one set of numbers serves both. Several expected values follow from which
 * lines the search looks at, so changing a default length or position of Separator moves them too.
 */
#include <thread>
#include <vector>

#include <tavip/analysis/patch_code/binary_patchcode_detection.h>
#include <tavip/analysis/patch_code/patch_code_check.h>

#include "support/environment.h"
#include "support/filters.h"
#include "support/sheets.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpLib;
using namespace TavIpTest;
using testing::HasSubstr;
using testing::StartsWith;
using PatchCodes = PageTest;

// A sheet of 3 by 2.5 inches. Lengths are in hundredths of an inch; gaps are as wide as narrow
// bars.
struct Separator {
  // One letter for each bar: W draws a wide bar and any other letter a narrow one.
  std::string_view bars = "nWnW";
  // Upright bars stand side by side and are crossed by rows; otherwise they lie one below the
  // other and are crossed by columns.
  bool vertical = true;
  int dpi = 100;
  int length = 150;
  int narrow = 8;
  int wide = 20;
  int along = 40;  // To where the bars begin.

  static constexpr int kAcross = 70;  // To the first bar.

  // At 100 dpi a hundredth of an inch is one pixel, so the tests at that resolution can use these
  // lengths as pixel positions. The division drops fractions.
  int Pixels(int hundredths) const { return hundredths * dpi / 100; }

  GreyPixels Draw() const {
    GreyPixels sheet = Sheet(Pixels(300), Pixels(250));
    int at = kAcross;
    for (const char bar : bars) {
      const int width = bar == 'W' ? wide : narrow;
      if (vertical) {
        sheet.Fill(Pixels(at), Pixels(along), Pixels(width), Pixels(length), 0);
      } else {
        sheet.Fill(Pixels(along), Pixels(at), Pixels(length), Pixels(width), 0);
      }
      // With the default widths the bars of nWnW cover 70 to 78, 86 to 106, 114 to 122 and 130 to
      // 150.
      at += width + narrow;
    }
    return sheet;
  }

  PagePtr Page() const { return BitonalSheet(Draw(), dpi); }
};

BinaryPatchcodeDetection Filter(bool oldAlgorithm, Direction direction = Direction::Both) {
  PatchcodeSettings settings;
  settings.SetUseOldAlgorithm(oldAlgorithm);
  settings.SetDetectDirection(direction);
  BinaryPatchcodeDetection filter;
  filter.SetSettings(settings);
  return filter;
}

std::string CodeOn(const TavImage& page, const BinaryPatchcodeDetection& filter = {}) {
  return RunFilter(filter, page).result.Get<std::string>("Patchcode");
}

Rectangle RectangleOf(const TavIpResult& result) {
  return {result.Get<int>("PatchcodeX"), result.Get<int>("PatchcodeY"),
          result.Get<int>("PatchcodeDX"), result.Get<int>("PatchcodeDY")};
}

void ExpectFound(const Separator& sheet, const std::string& name, TavBarcodeType type) {
  const PagePtr page = sheet.Page();
  for (const bool oldAlgorithm : {false, true}) {
    SCOPED_TRACE(testing::Message() << name << " at " << sheet.dpi << ", vertical "
                                    << sheet.vertical << ", old " << oldAlgorithm);
    const FilterRun run = RunFilter(Filter(oldAlgorithm), *page);
    EXPECT_EQ(run.page, nullptr);
    EXPECT_EQ(run.result.Get<std::string>("Patchcode"), name);
    EXPECT_EQ(run.result.Get<TavBarcodeType>("PatchcodeType"), type);

    Rectangle found = RectangleOf(run.result);
    // For lying bars the axes are swapped, so that X and Width run across the bars from here on.
    if (!sheet.vertical) found = {found.Y, found.X, found.Height, found.Width};
    EXPECT_EQ(found.X, sheet.Pixels(Separator::kAcross));
    // Each of the three codes has two wide and two narrow bars with three gaps: 2 * 20 + 2 * 8 + 3
    // * 8 = 80.
    EXPECT_EQ(found.Width, sheet.Pixels(80));
    EXPECT_GE(found.Y, sheet.Pixels(sheet.along));
    // The start may lie up to four hundredths into the bars, as the search looks at lines some way
    // apart. The height is one inch, the length that confirms a code, and not the full length of
    // the bars.
    EXPECT_LT(found.Y, sheet.Pixels(sheet.along + 4));
    EXPECT_EQ(found.Height, sheet.dpi);
  }
}

TEST_F(PatchCodes, AreFoundAcrossAndDownThePageWithTheirRectangle) {
  for (const int dpi : {200, 300}) {
    for (const bool vertical : {true, false}) {
      ExpectFound({"nWnW", vertical, dpi}, "T", TavBarcodeType::PatchT);
      ExpectFound({"WnnW", vertical, dpi}, "2", TavBarcodeType::Patch2);
      ExpectFound({"WnWn", vertical, dpi}, "3", TavBarcodeType::Patch3);
    }
  }
}

// Against a narrow bar n, a bar up to n + n / 2 is narrow too, and a wider one is wide while four
// tenths of it are no more than n + n / 2. A wide bar read as narrow spells a code that is not T, 2
// or 3, which the old algorithm does not report.
TEST_F(PatchCodes, AWideBarIsOverOneAndAHalfAndUpToAboutFourNarrowOnes) {
  const std::pair<std::string_view, std::string> codes[] = {
      {"nWnW", "T"}, {"WnnW", "2"}, {"WnWn", "3"}};
  for (const auto& [bars, name] : codes) {
    for (const bool vertical : {true, false}) {
      for (const bool oldAlgorithm : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << name << ", vertical " << vertical << ", old " << oldAlgorithm);
        const auto codeOn = [&](int wide) {
          // A narrow bar of 6 puts the limit at 6 + 3 = 9. So 9 is still narrow and 10 is wide;
          // four tenths of 24 is 9 in whole numbers and passes, while four tenths of 25 is 10 and
          // does not.
          const Separator sheet{.bars = bars, .vertical = vertical, .narrow = 6, .wide = wide};
          return CodeOn(*sheet.Page(), Filter(oldAlgorithm));
        };
        if (oldAlgorithm) {
          EXPECT_EQ(codeOn(9), "None");
        } else {
          EXPECT_THAT([&] { codeOn(9); },
                      ThrowsText<TavException>("Unknown patch code was detected."));
        }
        EXPECT_EQ(codeOn(10), name);
        EXPECT_EQ(codeOn(24), name);
        EXPECT_EQ(codeOn(25), "None");
      }
    }
  }
}

// At 100 dpi the search looks at every 25th line from line 5, and from a line with a code walks
// back in steps of 4 while it stays beyond line 5; the inch to confirm is counted from the step
// after the last line it reached. A cut code is blank on the lines 5, 30, 55 and 80.
TEST_F(PatchCodes, ACodeAtTheTopOfAPageIsMeasuredFromTheFirstLineSearched) {
  const struct {
    int along;
    bool cut;
    int start;
    int length;
  } cases[] = {{0, false, 5, 100},
               {6, false, 6, 100},
               {7, false, 10, 96},
               {12, false, 14, 100},
               {0, true, 9, 100}};
  for (const auto& [along, cut, start, length] : cases) {
    for (const bool vertical : {true, false}) {
      for (const bool oldAlgorithm : {false, true}) {
        SCOPED_TRACE(testing::Message() << "from " << along << (cut ? ", cut" : "") << ", vertical "
                                        << vertical << ", old " << oldAlgorithm);
        const Separator sheet{.vertical = vertical, .along = along};
        GreyPixels drawn = sheet.Draw();
        // The white lines cross all the bars, so a search on one of them finds an empty line.
        // Without a cut the list is empty and the sheet stays as drawn.
        for (const int line : cut ? std::vector{5, 30, 55, 80} : std::vector<int>{}) {
          if (vertical) {
            drawn.Fill(0, line, drawn.width, 1, 255);
          } else {
            drawn.Fill(line, 0, 1, drawn.height, 255);
          }
        }
        const TavIpResult result =
            RunFilter(Filter(oldAlgorithm), *BitonalSheet(drawn, 100)).result;
        ASSERT_EQ(result.Get<std::string>("Patchcode"), "T");
        Rectangle found = RectangleOf(result);
        if (!vertical) found = {found.Y, found.X, found.Height, found.Width};
        EXPECT_EQ(found, (Rectangle{Separator::kAcross, start, 80, length}));
      }
    }
  }
}

TEST_F(PatchCodes, TextAndShortBarsAreNone) {
  const PagePtr pages[] = {
      MakeTextPage(ColorFormat::BlackWhite0,
                   {.width = 800, .height = 800, .margin = 20, .dpi = 100, .points = 30}),
      Separator{.length = 95}.Page(), Separator{.vertical = false, .length = 95}.Page()};
  for (const PagePtr& page : pages) {
    for (const bool oldAlgorithm : {false, true}) {
      const TavIpResult result = RunFilter(Filter(oldAlgorithm), *page).result;
      EXPECT_EQ(result.Get<std::string>("Patchcode"), "None");
      EXPECT_EQ(result.Get<TavBarcodeType>("PatchcodeType"), TavBarcodeType::None);
      EXPECT_EQ(RectangleOf(result), Rectangle::Empty);
    }
  }
}

TEST_F(PatchCodes, TheOldAlgorithmBridgesLongerBreaks) {
  const auto torn = [](int rows) {
    GreyPixels sheet = Separator{}.Draw();
    sheet.Fill(0, 100, sheet.width, rows, 255);
    return BitonalSheet(sheet, 100);
  };
  EXPECT_EQ(CodeOn(*torn(16)), "T");
  EXPECT_EQ(CodeOn(*torn(20)), "None");
  EXPECT_EQ(CodeOn(*torn(32), Filter(true)), "T");
  EXPECT_EQ(CodeOn(*torn(36), Filter(true)), "None");
}

// At 100 dpi the walk on from the code at line 55 looks at every 4th line. Four breaks of 8
// lines miss two lines each, 8 in all, and the bars are still a code; a break of 20 lines misses 5
// in a row and ends them, with less than an inch of bars on either side.
TEST_F(PatchCodes, OnlyALongUnbrokenRunOfMissesEndsTheBars) {
  const struct {
    std::vector<int> breaks;
    int length;
    std::string code;
  } cases[] = {{{62, 78, 94, 110}, 8, "T"}, {{94}, 20, "None"}};
  for (const bool vertical : {true, false}) {
    for (const auto& [breaks, length, code] : cases) {
      const Separator sheet{.vertical = vertical};
      GreyPixels drawn = sheet.Draw();
      for (const int start : breaks) {
        if (vertical) {
          drawn.Fill(0, start, drawn.width, length, 255);
        } else {
          drawn.Fill(start, 0, length, drawn.height, 255);
        }
      }
      EXPECT_EQ(CodeOn(*BitonalSheet(drawn, 100)), code)
          << breaks.size() << " breaks of " << length << ", vertical " << vertical;
    }
  }
}

TEST_F(PatchCodes, TheDirectionAndTheRegionLimitTheSearch) {
  for (const bool oldAlgorithm : {false, true}) {
    for (const bool vertical : {true, false}) {
      SCOPED_TRACE(testing::Message() << "old " << oldAlgorithm << ", vertical " << vertical);
      const PagePtr page = Separator{.vertical = vertical}.Page();
      // The direction names the way the bars stand, not the way the lines of the search run.
      EXPECT_EQ(CodeOn(*page, Filter(oldAlgorithm, Direction::Vertical)), vertical ? "T" : "None");
      EXPECT_EQ(CodeOn(*page, Filter(oldAlgorithm, Direction::Horizontal)),
                vertical ? "None" : "T");

      const auto within = [&](Rectangle area) {
        // The areas below are written for upright bars and are turned along with the sheet.
        if (!vertical) area = {area.Y, area.X, area.Height, area.Width};
        BinaryPatchcodeDetection filter = Filter(oldAlgorithm);
        filter.SetRegion(std::make_shared<TavIpRegion>(area));
        return CodeOn(*page, filter);
      };
      // The bars cover 70 to 150 across and 40 to 190 down. The first area holds them whole, the
      // second cuts into the first bar, the third ends before the last one, and the fourth leaves
      // 90 lines, less than an inch. The last lies wholly off the page and the code is found as if
      // there were no region.
      EXPECT_EQ(within({65, 30, 90, 900}), "T");
      EXPECT_EQ(within({75, 30, 90, 900}), "None");
      EXPECT_EQ(within({0, 30, 120, 900}), "None");
      EXPECT_EQ(within({65, 100, 90, 900}), "None");
      EXPECT_EQ(within({900, 900, 50, 50}), "T");
    }
  }
}

TEST_F(PatchCodes, TheOrientationTagTradesTAndThreeInAnyColourFormat) {
  for (const ColorFormat format :
       {ColorFormat::BlackWhite0, ColorFormat::BlackWhite1, ColorFormat::Rgb}) {
    for (const bool vertical : {true, false}) {
      const PagePtr page = MakePage(format, Separator{.vertical = vertical}.Draw(), 100);
      std::string codes;
      for (int orientation = 1; orientation <= 8; ++orientation) {
        page->SetTag(TagInt(kTagOrientation, orientation));
        codes += CodeOn(*page);
      }
      // T read backwards is WnWn, which is code 3, so the tag changes the name wherever it
      // reverses the order of the bars. A left-to-right mirror, tag 2, does so for upright bars
      // and leaves lying ones as T.
      EXPECT_EQ(codes, vertical ? "T33T3TT3" : "TT33TT33") << format.ToString();
      TavPatchStruct patch;
      // The tag is still 8 from the end of the loop, and for it both strings end in 3. The check
      // below the filter therefore heeds the tag too.
      EXPECT_EQ(PatchCodeCheck(HandleOf(*page), &patch), kPatch3);
    }
  }
}

TEST_F(PatchCodes, SettingsSurviveXmlAndLimitTheBars) {
  PatchcodeSettings settings;
  settings.SetMaxBarWidth(TavIpDistance("4 mm"));
  settings.SetDetectDirection(Direction::Vertical);
  BinaryPatchcodeDetection filter;
  filter.SetSettings(settings);
  EXPECT_EQ(ThroughXml(filter)->GetSettings(), settings);
  // Four millimetres are under 16 pixels at 100 dpi, so the wide bars of 20 are too wide to count.
  EXPECT_EQ(CodeOn(*Separator{}.Page(), filter), "None");

  // The limits count at the resolution across the page, whatever the bars' direction.
  for (const bool vertical : {true, false}) {
    for (const int down : {50, 150}) {
      // The bars are 200 long here because at 150 dpi down the page an inch takes 150 lines, the
      // whole default length, with nothing to spare for the start of the search.
      const PagePtr page = Separator{.vertical = vertical, .length = 200}.Page();
      page->SetResolution(100, down);
      EXPECT_EQ(CodeOn(*page), "T") << vertical << " " << down;
    }
  }
  // A region to leave out is refused when it is set, before a page is searched.
  EXPECT_THROW(filter.SetRegion(std::make_shared<TavIpRegion>(Rectangle{0, 0, 5, 5},
                                                              TavIpRegionType::ExcludeRegion)),
               NotSupportedException);
}

TEST_F(PatchCodes, UnknownCodesAndUnreadablePagesThrowAndAwkwardOnesHaveNone) {
  // Through the filter, a sheet with a code other than T, 2 or 3 and a black and white page that
  // is cut short end in the same exception.
  for (const PagePtr& page :
       {Separator{"nWnn"}.Page(), MakeTruncatedPage(ColorFormat::BlackWhite0)}) {
    EXPECT_THAT([&] { CodeOn(*page); },
                ThrowsText<TavException>("Unknown patch code was detected."));
  }
  TavPatchStruct patch;
  // Called directly, the check reports a failure as a negative number, apart from the codes and
  // kNoPatch.
  EXPECT_LT(PatchCodeCheck(HandleOf(*MakeTruncatedPage(ColorFormat::Rgb)), &patch), 0);

  for (const auto& [name, page] : AwkwardPages()) {
    EXPECT_EQ(CodeOn(*page), "None") << name;
    for (const int variant : {0, kFixedWidthDecoders}) {
      // Assigning the whole structure puts every field not named here back to its default, so
      // nothing carries over from the search before.
      patch = {.decoderVariant = variant,
               .flags = kPatchOldAlgorithm,
               .direction = kSearchHorizontalIfLikely};
      EXPECT_EQ(PatchCodeCheck(HandleOf(*page), &patch), kNoPatch) << name;
    }
  }
  const PagePtr page = Separator{.dpi = 300}.Page();
  // A page without a resolution is still searched, and bars drawn for 300 dpi are found on it.
  // Below, the value across is right again and 24 down the page alone is enough to lose the code.
  page->SetResolution(0, 0);
  EXPECT_EQ(CodeOn(*page), "T");
  page->SetResolution(300, 24);
  EXPECT_EQ(CodeOn(*page), "None");
}

TEST_F(PatchCodes, EveryFamilyOfDecodersTurnsToTheColumnsWhenTheRowsHintAtThem) {
  const PagePtr horizontal = Separator{.vertical = false}.Page();
  // A single block 40 pixels wide gives the rows no reason to suspect lying bars.
  const PagePtr words = BitonalSheet(Sheet(300, 250, {{40, 70, 40, 100}}), 100);
  for (const int variant : {0, kFixedWidthDecoders}) {
    for (const int algorithm : {0, kPatchOldAlgorithm}) {
      // A new folder for each round, since the lying bars below may write the column file that the
      // next round expects to be empty.
      const ScopedSettingsFolder folder;
      TavPatchStruct patch{.decoderVariant = variant,
                           .flags = algorithm | kPatchDumpRuns,
                           .direction = kSearchHorizontalIfLikely};
      EXPECT_EQ(PatchCodeCheck(HandleOf(*words), &patch), kNoPatch);
      // The empty file shows that the columns were never searched, not merely that they held no
      // code.
      EXPECT_EQ(folder.Read("vruns.dat"), "");
      EXPECT_EQ(PatchCodeCheck(HandleOf(*horizontal), &patch), kPatchT);
      // The rectangle is given by its edges. The code is first met on column 55, and steps of 4
      // back reach 51, 47 and 43; column 39 lies before the bars, which begin at 40. One inch from
      // 43 ends at 143.
      EXPECT_EQ(patch.result, (TavmRect{43, 70, 143, 150}));
    }
  }
}

TEST_F(PatchCodes, DebugFilesRecordTheirOwnSearchOnly) {
  const ScopedSettingsFolder folder;
  const PagePtr page = Separator{.vertical = false}.Page();
  // Runs one search with the given flags and returns the text that code.dat holds afterwards.
  // Every search here must find T, whether or not it writes files.
  const auto trace = [&](int flags) {
    TavPatchStruct patch{.flags = flags};
    EXPECT_EQ(PatchCodeCheck(HandleOf(*page), &patch), kPatchT);
    return folder.Read("code.dat");
  };
  EXPECT_EQ(trace(0), "");
  // A row through a lying bar sees one black run of 150, the length of the bar, which is the hint
  // to try the columns. Column 55 then lists bars and gaps in turn: 8, 8, 20, 8, 8, 8, 20.
  EXPECT_THAT(trace(kPatchTrace | kPatchOldAlgorithm),
              AllOf(StartsWith("Using Win.ini = F, flags = 8001\n"),
                    HasSubstr("\t  1B=150 (could be horizontal)\n"),
                    HasSubstr("Horizontal   55 returns 5:  8  8 20  8  8  8 20 \n")));

  const std::string alone = trace(kPatchTrace | kPatchDumpRuns);
  EXPECT_THAT(alone, AllOf(HasSubstr("Doing horizontal check from 5 to 280, step by 25\n"),
                           HasSubstr("\t  barcount=4 2W=8 gapWidth=8 (4) barWidth=8 (4)\n"),
                           testing::EndsWith("* Returning code=5 at 143 required codelen=143 at "
                                             "(43,70) x (143,150)\n")));
  // Row 70 turns black at 40 and white at 190, two edges, and ends at 300. Column 40 has eight
  // edges for its four bars and counts from the bottom: the last bar ends at 150 of 250, so the
  // first edge is at 100, and the bar of 20 follows up to 120.
  EXPECT_THAT(folder.Read("hruns.dat"), HasSubstr("\n0070: [   2]   40  190  300 \n"));
  EXPECT_THAT(folder.Read("vruns.dat"), HasSubstr("\n0040: [   8]  100  120  128  136 "));

  {
    // The inner block makes the threads join before the file is read, as a jthread joins when it
    // is destroyed. The flags are captured by value because the loop variable changes while the
    // threads run.
    std::vector<std::jthread> threads;
    for (const int flags : {kPatchTrace | kPatchDumpRuns, 0, kPatchTrace | kPatchDumpRuns, 0}) {
      threads.emplace_back([&, flags] { trace(flags); });
    }
  }
  // The text must equal that of a single search exactly. Lines from two searches mixed together,
  // or one trace added after another, would make it differ.
  EXPECT_EQ(folder.Read("code.dat"), alone);
}

}  // namespace
}  // namespace Tavrenna::TavIp
