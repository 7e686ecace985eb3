// Each setting of a filter reaches the work it is meant for, with its own value: a filter that
// ignored a setting, or read one value as another, changes what these tests see. Settings are
// given as the text of their XML elements, as a stored profile gives them.
#include <map>

#include <tavip/analysis/patch_code/patch_code_check.h>
#include <tavip/kit/api/cleanup.h>
#include <tavip/kit/api/geometry.h>
#include <tavip/platform/runtime/text.h>
#include <tavip/tavip.h>

#include "support/environment.h"
#include "support/filters.h"
#include "support/kit_pictures.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;

// Sets each "Element=text" of the list in the filter's XML, the n-th of a repeated name in the
// n-th element of that name, and loads the filter from it.
std::shared_ptr<TavIpFilter> Configured(std::string_view name, std::string_view settings) {
  XmlElement root = ParseXml(Serialization::ToXml(*TavIpFilter::CreateFilter(name)));
  std::map<std::string, int, std::less<>> seen;
  for (const std::string_view setting : Split(settings, ";")) {
    const std::size_t equals = setting.find('=');
    const std::string element(setting.substr(0, equals));
    int skip = seen[element]++;
    const std::function<bool(XmlElement&)> set = [&](XmlElement& parent) {
      for (XmlElement& child : parent.Children) {
        if (child.Name == element && skip-- == 0) {
          child.Text = setting.substr(equals + 1);
          return true;
        }
        if (set(child)) return true;
      }
      return false;
    };
    EXPECT_TRUE(set(root)) << "no element for " << setting;
  }
  return Serialization::FromXml(FormatXml(root));
}

// What a filter makes of a page: the page itself when it passes unchanged.
PixelGrid Outcome(const FilterRun& run, const TavImage& page) {
  return PixelGrid(GreyPixelsOf(run.page ? *run.page : page));
}

// ---- Deskew

// Text turned 2 degrees at the top and -4 below, under long rules turned almost 5 degrees.
const GreyPixels& MixedSkewPage() {
  static const GreyPixels page = [] {
    constexpr int kWidth = 1000;
    constexpr int kHeight = 1200;
    GreyPixels pixels =
        DrawTextPage({.width = kWidth, .height = kHeight, .margin = 60, .clockwiseDegrees = 2});
    const GreyPixels below =
        DrawTextPage({.width = kWidth, .height = kHeight, .margin = 60, .clockwiseDegrees = -4});
    for (int y = 400; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) pixels.At(x, y) = below.At(x, y);
    }
    for (const int top : {30, 380, 1150}) {
      for (int x = 0; x < kWidth; ++x) pixels.Fill(x, top + x / 12, 1, 3, 0);
    }
    return pixels;
  }();
  return page;
}

struct KitDeskew {
  PixelGrid pixels;
  Ostrem::tag_SKEW skew;
};

// What the kit's own deskew makes of the page with these parameters.
KitDeskew DeskewedByKit(const PixelGrid& before, const Ostrem::tag_SKEWMEAS& params) {
  const Ostrem::ScopedImage page = Picture(before);
  Ostrem::tag_SKEW skew;
  const Ostrem::ScopedImage after(Ostrem::ZRM_DeskewImageEx(page.Handle(), &params, &skew));
  EXPECT_GT(after.Handle(), 0);
  const bool straight = skew.rowAngle == 0 && skew.columnAngle == 0;
  return {straight ? before : PixelGrid(after), skew};
}

double MeasuredByKit(const PixelGrid& page, Ostrem::tag_SKEWMEAS params) {
  params.flags &= ~Ostrem::kSkewRemoveShear;
  Ostrem::tag_SKEW skew;
  EXPECT_EQ(Ostrem::ZRM_GetImageSkew(Picture(page).Handle(), &skew, &params), 1);
  return skew.rowAngle / 10.0;
}

struct DeskewValue {
  const char* setting;
  Ostrem::tag_SKEWMEAS params;  // the kit's parameters that it stands for
};

struct DeskewCase {
  const char* filter;
  const char* base;  // settings common to the values
  std::vector<DeskewValue> values;
};

void PrintTo(const DeskewCase& test, std::ostream* out) {
  *out << test.filter << " " << test.base << " " << test.values.back().setting;
}

using namespace Ostrem;
constexpr std::int16_t kText = kSkewText | kSkewRows;
constexpr std::int16_t kImage = kSkewGraphics | kSkewRows;
constexpr std::int16_t kShear = kSkewRemoveShear;

// The first value of each case is the base alone.
const DeskewCase kDeskewCases[] = {
    {"Deskew",
     "AreaPercent=1",
     {{"", {kText, 249, 1, 0, kFillWhite}}, {"Features=Image", {kImage, 249, 1, 0, kFillWhite}}}},
    {"Deskew",
     "",
     {{"", {kText, 249, 80, 0, kFillWhite}},
      {"Direction=Vertical", {kSkewText | kSkewColumns, 249, 80, 0, kFillWhite}}}},
    {"Deskew",
     "RemoveShear=true",
     {{"", {kText | kShear, 249, 80, 0, kFillWhite}},
      {"Direction=Vertical", {kSkewText | kSkewColumns | kShear, 249, 80, 0, kFillWhite}},
      {"Direction=Both", {kSkewText | kSkewBoth | kShear, 249, 80, 0, kFillWhite}}}},
    {"Deskew",
     "",
     {{"", {kText, 249, 80, 0, kFillWhite}},
      {"RemoveShear=true", {kText | kShear, 249, 80, 0, kFillWhite}}}},
    {"Deskew",
     "",
     {{"", {kText, 249, 80, 0, kFillWhite}},
      {"AreaPercent=10", {kText, 249, 10, 0, kFillWhite}},
      {"AreaPercent=1", {kText, 249, 1, 0, kFillWhite}}}},
    {"Deskew",
     "",
     {{"", {kText, 249, 80, 0, kFillWhite}}, {"MaxAngle=3", {kText, 29, 80, 0, kFillWhite}}}},
    {"Deskew",
     "",
     {{"", {kText, 249, 80, 0, kFillWhite}}, {"MinAngle=4", {kText, 249, 80, 40, kFillWhite}}}},
    {"Deskew",
     "",
     {{"", {kText, 249, 80, 0, kFillWhite}},
      {"FillColor=ff000000", {kText, 249, 80, 0, kFillBlack}}}},
    {"BinaryDeskew",
     "AreaPercent=1;MaxAngle=249",
     {{"", {kText, 249, 1, 15, kFillWhite}}, {"Mode=Graphic", {kImage, 249, 1, 15, kFillWhite}}}},
    {"BinaryDeskew",
     "",
     {{"", {kText, 250, 20, 15, kFillWhite}},
      {"Direction=Vertical", {kSkewText | kSkewColumns, 250, 20, 15, kFillWhite}}}},
    {"BinaryDeskew",
     "RemoveShear=true",
     {{"", {kText | kShear, 250, 20, 15, kFillWhite}},
      {"Direction=Vertical", {kSkewText | kSkewColumns | kShear, 250, 20, 15, kFillWhite}},
      {"Direction=Both", {kSkewText | kSkewBoth | kShear, 250, 20, 15, kFillWhite}}}},
    {"BinaryDeskew",
     "",
     {{"", {kText, 250, 20, 15, kFillWhite}},
      {"RemoveShear=true", {kText | kShear, 250, 20, 15, kFillWhite}}}},
    {"BinaryDeskew",
     "",
     {{"", {kText, 250, 20, 15, kFillWhite}},
      {"AreaPercent=1", {kText, 250, 1, 15, kFillWhite}},
      {"AreaPercent=80", {kText, 250, 80, 15, kFillWhite}}}},
    {"BinaryDeskew",
     "AreaPercent=80",
     {{"", {kText, 250, 80, 15, kFillWhite}}, {"MaxAngle=30", {kText, 30, 80, 15, kFillWhite}}}},
    {"BinaryDeskew",
     "AreaPercent=80",
     {{"", {kText, 250, 80, 15, kFillWhite}}, {"MinAngle=40", {kText, 250, 80, 40, kFillWhite}}}},
    {"BinaryDeskew",
     "",
     {{"", {kText, 250, 20, 15, kFillWhite}},
      {"FillColor=ff000000", {kText, 250, 20, 15, kFillBlack}}}},
};

class DeskewSettings : public FilterTest, public testing::WithParamInterface<DeskewCase> {};
INSTANTIATE_TEST_SUITE_P(, DeskewSettings, testing::ValuesIn(kDeskewCases));

// Each value is measured and straightened as the kit does it with the value's parameters, and the
// values of a case give different pages, so that no value can stand in for another.
TEST_P(DeskewSettings, EachValueMakesTheKitDoWhatItStandsFor) {
  const PixelGrid before(MixedSkewPage());
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, MixedSkewPage());
  const PagePtr grey = MakePage(ColorFormat::Gray8White1, MixedSkewPage());
  std::vector<PixelGrid> outcomes;
  for (const auto& [setting, params] : GetParam().values) {
    SCOPED_TRACE(setting);
    const std::string settings = std::string(GetParam().base) + (*setting ? ";" : "") + setting;
    const KitDeskew expected = DeskewedByKit(before, params);
    const FilterRun run = RunFilter(*Configured(GetParam().filter, settings), *page);
    EXPECT_EQ(Outcome(run, *page), expected.pixels);
    if (GetParam().filter == std::string_view("Deskew")) {
      EXPECT_EQ(run.result.Get<double>("SkewAngle"), expected.skew.rowAngle / 10.0);
      // A grey page is measured on its bitonal copy in the same way, but never sheared.
      EXPECT_EQ(RunFilter(*Configured(GetParam().filter, settings + ";Mode=DetectOnly"), *grey)
                    .result.Get<double>("SkewAngle"),
                MeasuredByKit(before, params));
    } else {
      EXPECT_EQ(run.result.Get<std::int16_t>("Vertical Angle"), expected.skew.rowAngle);
      EXPECT_EQ(run.result.Get<std::int16_t>("Horizontal Angle"), expected.skew.columnAngle);
    }
    for (const PixelGrid& other : outcomes) EXPECT_NE(expected.pixels, other);
    outcomes.push_back(expected.pixels);
  }
}

// ---- The bitonal filters that run one kit operation

struct PictureCase {
  const char* filter;
  const char* settings;
  PagePicture before;
  PagePicture after;
};

void PrintTo(const PictureCase& test, std::ostream* out) {
  *out << test.filter << " " << test.settings;
}

const PagePicture kDot = {".....", ".....", "..#..", ".....", "....."};
const PagePicture kSquare = {".....", ".###.", ".###.", ".###.", "....."};

const PictureCase kPictureCases[] = {
    {"BinaryDilation", "Direction=Horizontal", kDot, {".....", ".....", ".###.", ".....", "....."}},
    {"BinaryDilation", "Direction=Vertical", kDot, {".....", "..#..", "..#..", "..#..", "....."}},
    {"BinaryDilation", "Direction=Diagonal", kDot, {".....", ".#.#.", "..#..", ".#.#.", "....."}},
    {"BinaryDilation", "Direction=Horizontal Vertical Diagonal", kDot, kSquare},
    {"BinaryDilation", "Direction=Horizontal;Amount=2", {"...#..."}, {".#####."}},
    {"BinaryErosion",
     "Direction=Horizontal",
     kSquare,
     {".....", "..#..", "..#..", "..#..", "....."}},
    {"BinaryErosion", "Direction=Vertical", kSquare, {".....", ".....", ".###.", ".....", "....."}},
    {"BinaryErosion", "Direction=Diagonal", kSquare, kDot},
    {"BinaryErosion", "Amount=0", kSquare, kSquare},
};

class PictureSettings : public FilterTest, public testing::WithParamInterface<PictureCase> {};
INSTANTIATE_TEST_SUITE_P(, PictureSettings, testing::ValuesIn(kPictureCases));

TEST_P(PictureSettings, GiveTheirOwnPicture) {
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, GetParam().before);
  const FilterRun run = RunFilter(*Configured(GetParam().filter, GetParam().settings), *page);
  EXPECT_EQ(PictureOf(run.page ? *run.page : *page), GetParam().after);
}

// Each mode of smoothing is the kit's smoothing with the bits it stands for, and no two modes
// smooth a page of ragged blots alike.
TEST_F(PictureSettings, SmoothingModesAreTheKitsBits) {
  const PixelGrid blots = RandomGrid(64, 48, 7, 0.5, 3);
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, 64, 48, [&](int x, int y) {
    return blots.IsBlack(x, y) ? Color::Black : Color::White;
  });
  using namespace Ostrem;
  const std::pair<const char*, int> modes[] = {
      {"None", 0},
      {"TrimFirst", kSmoothBumpsFirst},
      {"CornerBlack", kSmoothCornerBumps},
      {"CornerWhite", kSmoothCornerNotches},
      {"TrimFirst CornerBlack CornerWhite",
       kSmoothBumpsFirst | kSmoothCornerBumps | kSmoothCornerNotches}};
  std::vector<PixelGrid> outcomes;
  for (const auto& [mode, bits] : modes) {
    const ScopedImage expected = Picture(blots);
    ASSERT_GE(ZRM_SmoothChar(expected.Handle(), bits), 0);
    const PixelGrid smoothed = Outcome(
        RunFilter(*Configured("BinarySmoothing", std::string("Mode=") + mode), *page), *page);
    EXPECT_EQ(smoothed, PixelGrid(expected)) << mode;
    for (const PixelGrid& other : outcomes) EXPECT_NE(smoothed, other) << mode;
    outcomes.push_back(smoothed);
  }
}

// ---- Lengths count at the resolution of their own axis

const PagePicture kHalfBlack = {"########............", "########............",
                                "########............", "########............"};

// On a page of 20 dpi across and 10 dpi down, where 0.1 inch is 2 pixels across and 1 down.
const PictureCase kAxisCases[] = {
    {"BinaryCrop", "Left=0.1 in;Top=0.1 in", {"....", ".#..", "...."}, {"...", "..#"}},
    {"BinaryCrop", "Right=0.1 in;Bottom=0.1 in", {"....", ".#..", "...."}, {"#..", "..."}},
    {"BinaryCrop",
     "Left=0.1 in;Top=0.1 in;ForceSymmetry=true",
     {"....", ".#..", "...."},
     {".....", "..#..", "....."}},
    {"BinaryCrop",
     "Mode=Fixed;FixedWidth=0.1 in;FixedHeight=0.2 in;HorzAlignment=Left",
     {"#...", "....", "#..."},
     {"#.", ".."}},
    {"Crop", "Left=0.1 in;Top=0.1 in", {"....", ".#..", "...."}, {"...", "..#"}},
    {"Crop", "Right=0.1 in;Bottom=0.1 in", {"....", ".#..", "...."}, {"#..", "..."}},
    {"Crop",
     "Left=0.1 in;Top=0.1 in;ForceSymmetry=true",
     {"....", ".#..", "...."},
     {".....", "..#..", "....."}},
    {"Crop",
     "Mode=Fixed;FixedWidth=0.1 in;FixedHeight=0.2 in;HorzAlignment=Left",
     {"#...", "....", "#..."},
     {"#.", ".."}},
    {"BinaryScaling", "Width=0.5 in;Height=2 in", kHalfBlack, {"####......", "####......"}},
    {"BinaryScaling", "Width=2 in;Height=0.2 in", kHalfBlack, {"####......", "####......"}},
};

class AxisSettings : public FilterTest, public testing::WithParamInterface<PictureCase> {};
INSTANTIATE_TEST_SUITE_P(, AxisSettings, testing::ValuesIn(kAxisCases));

TEST_P(AxisSettings, CountAtTheResolutionOfTheirAxis) {
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, GetParam().before);
  page->SetResolution(20, 10);
  const FilterRun run = RunFilter(*Configured(GetParam().filter, GetParam().settings), *page);
  ASSERT_TRUE(run.page);
  EXPECT_EQ(PictureOf(*run.page), GetParam().after);
  EXPECT_EQ(run.page->GetXResolution(), Rational(20));
  EXPECT_EQ(run.page->GetYResolution(), Rational(10));
}

// ---- Horizontal and vertical lines have settings of their own

// Rules three pixels thick across and down a page of 100 dpi, broken every 40 pixels by a gap of
// 3 and stepping down or across by 2 halfway, so that only the tracer with a wide gap takes them,
// and only when it looks for lines of their length that may bend.
PixelGrid BrokenRules() {
  const auto onRule = [](int along, int across) {
    const int step = along >= 120 ? 2 : 0;
    return along >= 20 && along < 220 && (along - 20) % 40 < 37 &&
           (across == 40 + step || across == 41 + step || across == 42 + step ||
            across == 140 + step || across == 141 + step || across == 142 + step);
  };
  return PixelGrid::Where(240, 240, [&](int x, int y) { return onRule(x, y) || onRule(y, x); });
}

struct LineSettingsCase {
  const char* settings;
  tag_LINES horizontal;  // what the kit is to be given, in pixels
  tag_LINES vertical;
};

void PrintTo(const LineSettingsCase& test, std::ostream* out) {
  *out << test.settings;
}

// The defaults at 100 dpi: lines of 1/2 inch, gaps of 1/100 inch, a curvature of 3.3 pixels.
constexpr tag_LINES kDefaultLines{50, 1, 33, -1, 1};
constexpr tag_LINES kTracedLines{50, 5, 80, -1, 0};
constexpr tag_LINES kTracedLongLines{300, 5, 33, -1, 0};
constexpr tag_LINES kTracedAnyLines{50, 5, 33, -1, 0};
constexpr tag_LINES kTracedStraightLines{50, 5, 0, -1, 0};

const LineSettingsCase kLineSettingsCases[] = {
    {"HorzStraightLine=false;HorzMaxGap=5 pi;HorzCurvature=80", kTracedLines, kDefaultLines},
    {"VertStraightLine=false;VertMaxGap=5 pi;VertCurvature=80", kDefaultLines, kTracedLines},
    {"HorzStraightLine=false;VertStraightLine=false;HorzMaxGap=5 pi;VertMaxGap=5 pi;"
     "HorzMinLength=300 pi",
     kTracedLongLines, kTracedAnyLines},
    {"HorzStraightLine=false;VertStraightLine=false;HorzMaxGap=5 pi;VertMaxGap=5 pi;"
     "VertMinLength=300 pi",
     kTracedAnyLines, kTracedLongLines},
    {"HorzStraightLine=false;VertStraightLine=false;HorzMaxGap=5 pi;VertMaxGap=5 pi;"
     "HorzCurvature=0",
     kTracedStraightLines, kTracedAnyLines},
    {"HorzStraightLine=false;VertStraightLine=false;HorzMaxGap=5 pi;VertMaxGap=5 pi;"
     "VertCurvature=0",
     kTracedAnyLines, kTracedStraightLines},
};

class LineSettings : public FilterTest, public testing::WithParamInterface<LineSettingsCase> {};
INSTANTIATE_TEST_SUITE_P(, LineSettings, testing::ValuesIn(kLineSettingsCases));

TEST_P(LineSettings, EachDirectionTakesItsOwn) {
  const PixelGrid rules = BrokenRules();
  const auto byKit = [&](const tag_LINES& horizontal, const tag_LINES& vertical) {
    const ScopedImage page = Picture(rules);
    EXPECT_GE(
        ZRM_CorrectLines(page.Handle(), kLinesErase | kLinesRepairStrokes, &horizontal, &vertical),
        0);
    return PixelGrid(page);
  };
  const PixelGrid expected = byKit(GetParam().horizontal, GetParam().vertical);
  // The page tells the two directions apart.
  ASSERT_NE(expected, byKit(GetParam().vertical, GetParam().horizontal));
  ASSERT_NE(expected, byKit(kDefaultLines, kDefaultLines));

  const PagePtr page = MakePage(
      ColorFormat::BlackWhite0, rules.Width(), rules.Height(),
      [&](int x, int y) { return rules.IsBlack(x, y) ? Color::Black : Color::White; }, 100);
  EXPECT_EQ(Outcome(RunFilter(*Configured("BinaryLineRemoval", GetParam().settings), *page), *page),
            expected);
}

// ---- Settings files

// A separator sheet at 100 dpi: the bars of patch T in grey of `ink` on white.
PagePtr GreyPatchT(int ink) {
  return MakePage(
      ColorFormat::Gray8White1, 300, 250,
      [&](int x, int y) {
        const bool bar = y >= 40 && y < 190 &&
                         ((x >= 70 && x < 78) || (x >= 86 && x < 106) || (x >= 114 && x < 122) ||
                          (x >= 130 && x < 150));
        return Grey(bar ? ink : 255);
      },
      100);
}

using ProfileSettings = FilterTest;

// The patch code filter takes bitonal pages only, so a grey page is cut at mid-grey before the
// detector sees it. The threshold keys of the profile shape only the detector's own bitonal copy,
// which is made when the detector itself is handed a grey page.
TEST_F(ProfileSettings, TheThresholdKeysLeaveThePatchCodeFilterAlone) {
  for (const char* profile : {"", "[Quillmark]\nThresholdType=1\nThresholdMode=1\n"}) {
    SCOPED_TRACE(profile);
    const ScopedSettingsFolder folder;
    folder.Write("win.ini", profile);
    const auto code = [](int ink) {
      return RunFilter(BinaryPatchcodeDetection(), *GreyPatchT(ink))
          .result.Get<std::string>("Patchcode");
    };
    EXPECT_EQ(code(127), "T");
    EXPECT_EQ(code(128), "None");

    TavIpLib::TavPatchStruct patch;
    const bool followsPaper = *profile != 0;
    EXPECT_EQ(TavIpLib::PatchCodeCheck(HandleOf(*GreyPatchT(160)), &patch) > 0, followsPaper);
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
