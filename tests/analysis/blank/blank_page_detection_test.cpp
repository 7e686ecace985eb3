/*
 * Runs BlankPageDetection over drawn pages and checks its verdicts, measurements, settings and
 * failures. Verdicts come through IsBlank, which runs the filter and reads one entry of the
 * result. The drawing helpers use fixed seeds, so each run sees the same pages. Where a limit is
 * tested, one page sits at the limit and another just past it, so that moving the limit either way
 * breaks a check. One test also feeds the same numbers straight to CDetectBlank and compares the
 * two.
 */
#include <climits>
#include <cmath>
#include <random>
#include <thread>

#include <tavip/analysis/blank/blank_page_detection.h>
#include <tavip/analysis/blank/detect_blank.h>

#include "support/environment.h"
#include "support/filters.h"
#include "support/sheets.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using testing::HasSubstr;
using BlankPageFilter = PageTest;
using Preset = BlankPageDetectionPreset;

// Dusted scatters its specks over this range, so a sheet of another size would be dusted only in
// part or beyond its edges.
constexpr int kWidth = 600;
constexpr int kHeight = 800;

// The filter only judges, so a run must hand back no page.
bool IsBlank(const TavImage& page, const BlankPageDetection& filter = {}) {
  const FilterRun run = RunFilter(filter, page);
  EXPECT_EQ(run.page, nullptr);
  return run.result.Get<bool>("Blank");
}

GreyPixels Lines(int count, std::uint8_t paper = 255) {
  return DrawTextPage(
      {.width = kWidth, .height = kHeight, .margin = 60, .maxLines = count, .paper = paper});
}

// The seed is fixed and the sheet is a copy, so the bare and the printed page of one case carry
// the same specks and differ only in their text.
GreyPixels Dusted(GreyPixels sheet, int specks) {
  std::minstd_rand random(7);
  for (int i = 0; i < specks; ++i) sheet.Fill(random() % kWidth, random() % kHeight, 2, 1, 0);
  return sheet;
}

// Adds 0 to 23 to each level. The levels are bytes, so paper above 232 could wrap round to black;
// the callers use 120, which becomes 120 to 143, and 200.
GreyPixels Grainy(GreyPixels sheet) {
  std::minstd_rand random(7);
  for (std::uint8_t& level : sheet.levels) level += random() % 24;
  return sheet;
}

TEST_F(BlankPageFilter, PaperIsBlankAndOneLineOfTextIsNot) {
  // Each case gives the same paper twice, bare and with one line of text, so a detector that leans
  // too far either way fails on one of the two.
  const struct {
    const char* name;
    ColorFormat format;
    GreyPixels paper;
    GreyPixels printed;
  } cases[] = {
      {"white", ColorFormat::BlackWhite0, Lines(0), Lines(1)},
      {"white is one", ColorFormat::BlackWhite1, Lines(0), Lines(1)},
      {"a little dust", ColorFormat::BlackWhite0, Dusted(Lines(0), 300), Dusted(Lines(1), 300)},
      {"much dust", ColorFormat::BlackWhite0, Dusted(Lines(0), 3000), Dusted(Lines(1), 3000)},
      {"grainy grey", ColorFormat::Gray8White1, Grainy(Lines(0, 120)), Grainy(Lines(1, 120))},
      {"grainy colour", ColorFormat::Rgb, Grainy(Lines(0, 200)), Grainy(Lines(1, 200))},
  };
  for (const auto& [name, format, paper, printed] : cases) {
    EXPECT_TRUE(IsBlank(*MakePage(format, paper))) << name;
    EXPECT_FALSE(IsBlank(*MakePage(format, printed))) << name;
  }
}

TEST_F(BlankPageFilter, EachPresetAllowsItsClumpsAndTransitionsAndNoMore) {
  // A clump is 12 rows high with one run in each row, so it already uses 12 of the wanted runs and
  // loose strokes make up the rest. OneLineOK at its limit draws 1 clump and 100 - 12 = 88
  // strokes. When runs is 0 the second loop has no positive bound and draws nothing.
  const auto page = [](int clumps, int runs) {
    GreyPixels sheet = Sheet(400, 100);
    // The step of 14 leaves two white rows between clumps, which keeps them apart. Even three of
    // them end at row 39, above the strokes that start at row 50.
    for (int i = 0; i < clumps; ++i) sheet.Fill(10, 14 * i, 13, 12, 0);
    // Too long to be specks, and in every other row only, so that they form no clump.
    for (int i = 0; i < runs - 12 * clumps; ++i) sheet.Fill(8 * (i / 25), 50 + i % 25 * 2, 4, 1, 0);
    return BitonalSheet(sheet);
  };
  const struct {
    Preset preset;
    int clumps;
    int runs;
  } limits[] = {{Preset::PristineWhite, 0, 20},
                {Preset::DirtyWhite, 0, 75},
                {Preset::VeryDirtyWhite, 0, 225},
                {Preset::OneLineOK, 1, 100},
                {Preset::TwoLinesOK, 2, 200}};
  for (const auto& [preset, clumps, runs] : limits) {
    SCOPED_TRACE(static_cast<int>(preset));
    BlankPageDetection filter;
    filter.SetPreset(preset);
    EXPECT_TRUE(IsBlank(*page(clumps, runs), filter));
    EXPECT_FALSE(IsBlank(*page(clumps, runs + 1), filter));
    // Three clumps hold just 36 runs, far below the 200 of TwoLinesOK, so the number of clumps
    // alone must refuse the page.
    EXPECT_FALSE(IsBlank(*page(clumps + 1, 0), filter));
  }
}

TEST_F(BlankPageFilter, LongRunsAreNoPrintButMuchBlackIsNotBlank) {
  // The bar spans the sheet, so its rows are too long to be print, and 19 of 400 rows make 4.75 %
  // black. At 200 rows, half the sheet, the page is no longer blank; at 384 rows, 96 %, it counts
  // as blank again, so the verdict does not simply follow the share of black.
  EXPECT_TRUE(IsBlank(*BitonalSheet(Sheet(400, 400, {{0, 100, 400, 19}}))));
  EXPECT_FALSE(IsBlank(*BitonalSheet(Sheet(400, 400, {{0, 100, 400, 200}}))));
  EXPECT_TRUE(IsBlank(*BitonalSheet(Sheet(400, 400, {{0, 0, 400, 384}}))));
}

TEST_F(BlankPageFilter, BlackAreaModeAllowsExactlyItsShare) {
  BlankPageDetection filter;
  filter.SetMode(BlankPageDetectionMode::BlackAreaRatio);
  filter.SetBlackAreaRatio(0.25f);
  // The block covers 400 of 1600 pixels, exactly 0.25, and the limit itself still passes. One more
  // pixel makes 401, about 0.2506, and fails.
  EXPECT_TRUE(IsBlank(*BitonalSheet(Sheet(40, 40, {{5, 5, 20, 20}})), filter));
  EXPECT_FALSE(IsBlank(*BitonalSheet(Sheet(40, 40, {{5, 5, 20, 20}, {39, 39, 1, 1}})), filter));
}

TEST_F(BlankPageFilter, EachMarginHidesItsOwnSideAtItsOwnResolution) {
  // Each mark reaches exactly to the line of its margin: the left one fills columns 30 to 49, the
  // bottom one starts at row 200 of 300. If the two resolutions were swapped, the left margin
  // would be 100 pixels wide and would hide the mark at column 60 as well.
  const struct {
    void (BlankPageDetection::*set)(TavIpDistance);
    Rectangle mark;
    Rectangle beyond;  // just inside the margin, which is 50 pixels across and 100 down
  } sides[] = {{&BlankPageDetection::SetMarginLeft, {30, 140, 20, 20}, {60, 140, 20, 20}},
               {&BlankPageDetection::SetMarginRight, {250, 140, 20, 20}, {220, 140, 20, 20}},
               {&BlankPageDetection::SetMarginTop, {140, 80, 20, 20}, {140, 110, 20, 20}},
               {&BlankPageDetection::SetMarginBottom, {140, 200, 20, 20}, {140, 170, 20, 20}}};
  const auto sheet = [](Rectangle mark) {
    PagePtr page = BitonalSheet(Sheet(300, 300, {mark}));
    page->SetResolution(100, 200);
    return page;
  };
  for (const auto& margin : sides) {
    BlankPageDetection filter;
    (filter.*margin.set)(TavIpDistance("1/2 in"));
    for (const auto& side : sides) {
      // Both references point into sides, so equal addresses mean that the mark belongs to the
      // margin that was set, the one case in which the page may look blank.
      EXPECT_EQ(IsBlank(*sheet(side.mark), filter), &side == &margin) << side.mark.ToString();
    }
    EXPECT_FALSE(IsBlank(*sheet(margin.beyond), filter)) << margin.beyond.ToString();
    (filter.*margin.set)(TavIpDistance("300 pixels"));
    // This margin swallows the whole sheet. With nothing left to look at, the answer is not blank,
    // although the sheet is white.
    EXPECT_FALSE(IsBlank(*BitonalSheet(Sheet(300, 300)), filter));
  }
}

TEST_F(BlankPageFilter, ExtendedSettingsReplaceThePresetAndReportTheMeasurements) {
  const PagePtr page = BitonalSheet(Sheet(100, 100, {{10, 10, 10, 10}, {10, 50, 60, 5}}), 100);
  // Without extended settings the result holds the verdict alone.
  EXPECT_EQ(RunFilter(BlankPageDetection(), *page).result.size(), 1u);

  BlankPageDetection filter;
  filter.SetExtendedSettings(
      std::make_shared<BlankPageDetectionExtendedSettings>(true, 1, 4, 1, 4, 0.5f, true, 50));
  const auto clone = filter.Clone();
  // The square has 10 rows of one run, which makes 20 transitions. The bar's runs of 60 exceed the
  // longest allowed black run of 50 and add none, yet its pixels still count as black: (100 + 300)
  // / 10000 = 0.04. The area test fails and the page is blank all the same, because the default
  // mode does not judge by area.
  const std::vector<TavIpResult::Entry> expected{{"Blank", true},
                                                 {"Dirty lines", 0},
                                                 {"Clumpls test passed", true},
                                                 {"Clumps number", 2},
                                                 {"Transitions test passed", true},
                                                 {"Transitions", 20},
                                                 {"Black area test passed", false},
                                                 {"Black area ratio", 0.04f}};
  TavIpResult wanted;
  for (const auto& [key, value] : expected) wanted.Add(key, value);
  // The results are compared as text, so the keys must keep the spelling used here.
  EXPECT_EQ(RunFilter(*clone, *page).result.ToString(), wanted.ToString());

  // The change is made through the original and seen through the clone: both hold the same
  // settings object.
  filter.GetExtendedSettings()->SetBlackRunReject(false);
  EXPECT_FALSE(RunFilter(*clone, *page).result.Get<bool>("Blank"));
}

// Each number of the extended settings reaches the detector in its own place, and each changes
// what the detector measures on a dusty page with two lines of text and a bar.
TEST_F(BlankPageFilter, EachExtendedSettingIsTheDetectorsOwn) {
  GreyPixels pixels = Dusted(Lines(2), 3000);
  pixels.Fill(100, 500, 300, 12, 0);
  const PagePtr page = BitonalSheet(pixels);
  using Settings = BlankPageDetectionExtendedSettings;
  const Settings base(true, 2, 1, 5, 4, 6.5f, true, 50);
  using Filter = BlankPageDetection;
  // The area ratio and the mode belong to the filter and the rest to the extended settings, so
  // each change is handed both. The lambdas capture nothing, which lets them convert to plain
  // function pointers.
  const std::pair<const char*, void (*)(Settings&, Filter&)> changes[] = {
      {"AutoDespeckle", [](Settings& s, Filter&) { s.SetAutoDespeckle(false); }},
      {"NoiseSize", [](Settings& s, Filter&) { s.SetNoiseSize(0); }},
      {"MinClumpLength", [](Settings& s, Filter&) { s.SetMinClumpLength(3); }},
      {"MaxClumps", [](Settings& s, Filter&) { s.SetMaxClumps(3); }},
      {"LineNoiseLevel", [](Settings& s, Filter&) { s.SetLineNoiseLevel(400); }},
      {"MaxTransitions", [](Settings& s, Filter&) { s.SetMaxTransitions(0.1f); }},
      {"BlackRunReject", [](Settings& s, Filter&) { s.SetBlackRunReject(false); }},
      {"MaxBlackRun", [](Settings& s, Filter&) { s.SetMaxBlackRun(5); }},
      {"BlackAreaRatio", [](Settings&, Filter& f) { f.SetBlackAreaRatio(0.5f); }},
      {"Mode", [](Settings&, Filter& f) { f.SetMode(BlankPageDetectionMode::BlackAreaRatio); }},
  };
  // Runs the filter and the detector with the same numbers and compares what they measure. The
  // filter is taken by value and the settings are copied, so no change leaks into the next
  // measurement.
  const auto measure = [&](const Settings& settings, Filter filter) {
    filter.SetExtendedSettings(std::make_shared<Settings>(settings));
    const TavIpResult result = RunFilter(filter, *page).result;

    TavIpLib::CDetectBlank detector;
    detector.Init(TavIpLib::CDetectBlankSettingsEx(
        {}, settings.GetAutoDespeckle(), settings.GetNoiseSize(), settings.GetMinClumpLength(),
        settings.GetMaxClumps(), settings.GetLineNoiseLevel(), settings.GetMaxTransitions(),
        settings.GetBlackRunReject(), settings.GetMaxBlackRun(), filter.GetBlackAreaRatio(),
        static_cast<int>(filter.GetMode()), false));
    int blank = 0;
    TavIpLib::CDetectBlankResults expected;
    EXPECT_EQ(detector.DetectBlankEx(HandleOf(*page), &blank, &expected), 0);
    EXPECT_EQ(result.Get<bool>("Blank"), blank != 0);
    EXPECT_EQ(result.Get<int>("Dirty lines"), expected.GetDirtyLines());
    EXPECT_EQ(result.Get<int>("Clumps number"), expected.GetClumps());
    EXPECT_EQ(result.Get<int>("Transitions"), expected.GetTransitions());
    EXPECT_EQ(result.Get<float>("Black area ratio"), expected.GetBlackAreaRatio());
    return result.ToString();
  };
  const std::string measured = measure(base, Filter());
  for (const auto& [name, change] : changes) {
    Settings settings = base;
    Filter filter;
    change(settings, filter);
    // If a change left the result as it was, the comparison inside measure might not notice that
    // the setting had been mixed up with another.
    EXPECT_NE(measure(settings, filter), measured) << name;
  }
}

TEST_F(BlankPageFilter, SettingsAreCheckedAndSurviveXml) {
  BlankPageDetection filter;
  EXPECT_THROW(filter.SetMode(BlankPageDetectionMode{2}), ArgumentOutOfRangeException);
  EXPECT_THROW(filter.SetPreset(Preset{5}), ArgumentOutOfRangeException);
  EXPECT_THROW(filter.SetBlackAreaRatio(1.01f), ArgumentOutOfRangeException);
  EXPECT_THROW(filter.SetMarginTop({-1, TavIpDistanceUnit::Pixels}), ArgumentOutOfRangeException);
  EXPECT_THROW(filter.SetRegion(std::make_shared<TavIpRegion>()), NotSupportedException);
  // Absent extended settings must stay absent after loading, because their presence overrides the
  // preset.
  EXPECT_EQ(ThroughXml(filter)->GetExtendedSettings(), nullptr);

  ThresholdSettings threshold;
  threshold.SetThreshold({TavImaging::ThresholdAlgorithm::Image, TavImaging::ThresholdMode::Fast});
  threshold.SetBrightness({10, 20, 30});
  threshold.SetContrast({40, 50, 255});
  threshold.SetDither(true);
  filter.SetThresholdSettings(threshold);
  filter.SetPreset(Preset::TwoLinesOK);
  filter.SetMarginRight(TavIpDistance("3 mm"));
  filter.SetExtendedSettings(
      std::make_shared<BlankPageDetectionExtendedSettings>(true, 1, 2, 3, 4, 5.5f, true, 6));

  const auto loaded = ThroughXml(filter);
  EXPECT_EQ(loaded->GetThresholdSettings(), threshold);
  EXPECT_EQ(loaded->GetPreset(), Preset::TwoLinesOK);
  EXPECT_EQ(loaded->GetMarginRight(), TavIpDistance("3 mm"));
  EXPECT_EQ(loaded->GetExtendedSettings()->GetMaxTransitions(), 5.5f);

  std::string xml = Serialization::ToXml(filter);
  // The blue contrast of 255 becomes 256, one more than a byte holds, and loading must refuse it
  // instead of wrapping to 0. The 9 is the length of the text that is replaced.
  xml.replace(xml.find("<Blue>255"), 9, "<Blue>256");
  EXPECT_THROW(Serialization::FromXml<BlankPageDetection>(xml), FormatException);
}

TEST_F(BlankPageFilter, TheThresholdSettingsDecideWhatIsInk) {
  ThresholdSettings dithered;
  dithered.SetDither(true);
  BlankPageDetection filter;
  filter.SetThresholdSettings(dithered);
  filter.SetMode(BlankPageDetectionMode::BlackAreaRatio);
  // This grey comes out white with the default settings, but dithering renders it partly as black
  // dots, which the area mode counts.
  const PagePtr paper = MakePage(ColorFormat::Gray8White1, 100, 100, Grey(200));
  EXPECT_FALSE(IsBlank(*paper, filter));
  filter.SetThresholdSettings({});
  EXPECT_TRUE(IsBlank(*paper, filter));

  // Much darker paper comes out black; a little darker only with more contrast.
  const struct {
    TavImaging::BrightnessContrast brightness;
    TavImaging::BrightnessContrast contrast;
    bool blank;
  } tones[] = {{{127, 127, 127}, {127, 127, 127}, true},
               {{20, 20, 20}, {127, 127, 127}, false},
               {{127, 127, 127}, {255, 255, 255}, true},
               {{90, 90, 90}, {127, 127, 127}, true},
               {{90, 90, 90}, {255, 255, 255}, false}};
  // The filter is still in area mode. Brightness 90 alone leaves the paper white, and so does full
  // contrast alone; together they turn it black.
  for (const auto& [brightness, contrast, blank] : tones) {
    ThresholdSettings toned;
    toned.SetBrightness(brightness);
    toned.SetContrast(contrast);
    filter.SetThresholdSettings(toned);
    // The unary plus turns the byte into an int, so that the message shows a number and not a
    // character.
    EXPECT_EQ(IsBlank(*paper, filter), blank) << +brightness.Red << " " << +contrast.Red;
  }
}

TEST_F(BlankPageFilter, TracesItsSettingsAndMeasurements) {
  const PagePtr page = BitonalSheet(Sheet(50, 40));
  // The variable must be set and the capture started before the filter runs, because the trace
  // goes to stderr during the run.
  const ScopedVariable tracing("TAVIP_TRACE", "1");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(IsBlank(*page));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              AllOf(HasSubstr("ThresholdBrighntess: red 127, green 127, blue 127\n"),
                    HasSubstr("BlankPageDetection algorithm info:\nAutoDespeckleActivated = 0")));
}

TEST_F(BlankPageFilter, GivesAVerdictOnAwkwardPagesAndFailsOnUnreadableOnes) {
  // The limits lie at both ends of int, and one is a NaN, which is neither below nor above any
  // number. The run must still end in a verdict, and that must be not blank.
  BlankPageDetection absurd;
  absurd.SetExtendedSettings(std::make_shared<BlankPageDetectionExtendedSettings>(
      true, INT_MIN, INT_MAX, -1, INT_MAX, std::nanf(""), true, INT_MAX));
  for (const auto& [name, page] : AwkwardPages()) {
    const bool blank = IsBlank(*page);
    // Only the noise page has a fixed answer here; for the others it is enough that a verdict
    // comes back.
    EXPECT_FALSE(blank && name == "noise");
    EXPECT_FALSE(IsBlank(*page, absurd)) << name;
  }
  // 300000 columns do not fit in 16 bits.
  EXPECT_TRUE(IsBlank(*MakePage(ColorFormat::Gray8White1, 300'000, 2, Color::White)));

  for (const ColorFormat format :
       {ColorFormat::BlackWhite0, ColorFormat::BlackWhite1, ColorFormat::Rgb}) {
    const PagePtr truncated = MakeTruncatedPage(format);
    EXPECT_THAT([&] { IsBlank(*truncated); }, FailsInFilter("BlankPageDetection"));
  }
}

TEST_F(BlankPageFilter, SeveralFiltersMayJudgeOnePageAtOnce) {
  const PagePtr pages[] = {BitonalSheet(Lines(0)), BitonalSheet(Lines(1))};
  // The threads are declared after the pages, so the jthread destructors join them while the pages
  // still exist.
  std::vector<std::jthread> threads;
  for (int i = 0; i < 6; ++i) {
    // The index is captured by value, since the loop goes on while the threads run. Each call
    // builds its own default filter, so only the pages are shared, each among three threads.
    threads.emplace_back([&, i] { EXPECT_EQ(IsBlank(*pages[i % 2]), i % 2 == 0); });
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
