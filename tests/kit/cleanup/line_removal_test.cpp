#include <cmath>
#include <numbers>

#include <tavip/kit/api/kit.h>
#include <tavip/kit/cleanup/lines/line_drawing.h>
#include <tavip/kit/cleanup/lines/stroke_repair.h>
#include <tavip/kit/core/raster.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;

constexpr int kRemove = kLinesErase | kLinesRepairStrokes;
constexpr tag_LINES kTraced{.MinLength = 100, .MaxGap = 3, .Curvature = 33, .MaxAngle = -1};

PixelGrid Drawing(std::initializer_list<tag_RECT> rects, int width = 400, int height = 300) {
  PixelGrid page(width, height);
  for (const tag_RECT& rect : rects) page.Fill(rect);
  return page;
}

// Three pixels thick, from column 20 to 379.
template <typename RowAt>
PixelGrid Curve(RowAt rowAt) {
  PixelGrid page(400, 100);
  for (int x = 20; x < 380; ++x) page.Fill(MakeRect(x, rowAt(x), x, rowAt(x) + 2));
  return page;
}

// Staves of five lines, 3 pixels thick and 20 apart, turned clockwise about the page's centre by
// `degrees`, with a note on every 55th column: a head that touches the lines beside it, and a stem
// 65 pixels long that crosses two or three lines.
struct Staves {
  PixelGrid page;
  PixelGrid notes;
  PixelGrid crossings;  // where a stem crosses a line, away from its head
};

Staves DrawStaves(int width, int height, double degrees) {
  const double turn = degrees * std::numbers::pi / 180;
  // The unturned point (u, v) that the centre of pixel (x, y) comes from.
  const auto unturned = [&](int x, int y, auto isBlack) {
    const double dx = x + 0.5 - width / 2.0;
    const double dy = y + 0.5 - height / 2.0;
    return isBlack(width / 2.0 + dx * std::cos(turn) + dy * std::sin(turn),
                   height / 2.0 - dx * std::sin(turn) + dy * std::cos(turn));
  };
  struct Note {
    double u, v;  // the head's centre
    bool stemDown;
  };
  const auto nearestNote = [](double u, double v) {
    const int staff = static_cast<int>(v) / 200;
    const int note = static_cast<int>((u - 150 + 27) / 55);
    const int step = note * 3 % 9;  // on a line or in a space, from the top line down
    return Note{150 + 55.0 * note, 200.0 * staff + 61.5 + 10 * step, step >= 4};
  };
  const auto inMusic = [&](double u) { return u >= 140 && u <= width - 140; };
  const auto isHead = [&](double u, double v) {
    const Note note = nearestNote(u, v);
    return inMusic(u) && std::hypot((u - note.u) / 10, (v - note.v) / 8.5) <= 1;
  };
  const auto isStem = [&](double u, double v) {
    const Note note = nearestNote(u, v);
    if (!inMusic(u)) return false;
    if (note.stemDown) return u >= note.u - 10 && u < note.u - 7 && v >= note.v && v < note.v + 65;
    return u > note.u + 7 && u <= note.u + 10 && v > note.v - 65 && v <= note.v;
  };
  const auto isLine = [&](double u, double v) {
    const double inStaff = std::fmod(v, 200.0) - 60;
    return u >= 100 && u <= width - 100 && inStaff >= 0 && inStaff < 83 &&
           std::fmod(inStaff, 20.0) < 3;
  };
  const auto isNote = [&](double u, double v) { return isHead(u, v) || isStem(u, v); };
  const auto isCrossing = [&](double u, double v) {
    return isLine(u, v) && isStem(u, v - 4) && isStem(u, v + 4) && !isHead(u, v - 4) &&
           !isHead(u, v + 4);
  };
  const auto draw = [&](auto isBlack) {
    return PixelGrid::Where(width, height, [&](int x, int y) { return unturned(x, y, isBlack); });
  };
  return {draw([&](double u, double v) { return isLine(u, v) || isNote(u, v); }), draw(isNote),
          draw(isCrossing)};
}

PixelGrid Process(const PixelGrid& before, int mode, const tag_LINES* horizontal,
                  const tag_LINES* vertical = nullptr, int xDpi = 300, int yDpi = 300) {
  const ScopedImage page = Picture(before);
  page->horizontalDpi = xDpi;
  page->verticalDpi = yDpi;
  const ZrmResult result = ZRM_CorrectLines(page.Handle(), mode, horizontal, vertical);
  EXPECT_EQ(result, PixelGrid(page) != before);
  return page;
}

bool Removes(const PixelGrid& page, const tag_LINES& record) {
  return Process(page, kRemove, &record).CountBlack() == 0;
}

class BothDetectors : public KitTest, public testing::WithParamInterface<bool> {
 protected:
  BothDetectors() { m_lines.StraightLine = GetParam(); }
  ~BothDetectors() override { SetLineCallback(nullptr, nullptr); }

  tag_LINES m_lines = kTraced;
};

INSTANTIATE_TEST_SUITE_P(LineRemoval, BothDetectors, testing::Bool(),
                         [](const auto& info) { return info.param ? "Straight" : "Traced"; });

TEST_P(BothDetectors, EachDirectionGoesOnlyWhenAskedFor) {
  const tag_RECT across{20, 10, 380, 12};
  const tag_RECT upright{200, 40, 202, 280};
  const PixelGrid page = Drawing({across, upright});
  EXPECT_THAT(Process(page, kRemove, &m_lines), LooksLike(Drawing({upright})));
  EXPECT_THAT(Process(page, kRemove, nullptr, &m_lines), LooksLike(Drawing({across})));
  EXPECT_THAT(Process(page, kRemove, nullptr), LooksLike(page));
}

TEST_P(BothDetectors, ShortAndThickBarsStay) {
  const PixelGrid bars = Drawing({{20, 10, 110, 12}, {20, 40, 380, 52}, {20, 100, 380, 200}});
  EXPECT_THAT(Process(bars, kRemove, &m_lines, &m_lines), LooksLike(bars));
  EXPECT_TRUE(Removes(Drawing({{20, 40, 380, 51}}), m_lines));
}

// Lines 13 pixels thick: too thick at 300 dpi.
TEST_P(BothDetectors, OnlyHorizontalLinesMayBeThickerAtAHighVerticalResolution) {
  const tag_RECT across{20, 10, 380, 22};
  const tag_RECT upright{20, 60, 32, 280};
  const PixelGrid page = Drawing({across, upright});
  EXPECT_THAT(Process(page, kRemove, &m_lines, &m_lines, 300, 600), LooksLike(Drawing({upright})));
  EXPECT_THAT(Process(page, kRemove, &m_lines, &m_lines, 600, 300), LooksLike(page));
}

TEST_P(BothDetectors, LinesOnTheOutermostRowsGoUnlessTheStoredFlagsSpareThem) {
  const PixelGrid page = Drawing({{0, 0, 399, 1}, {0, 299, 399, 299}});
  EXPECT_TRUE(Removes(page, m_lines));
  tag_LINEPARAMS params;
  GetLineParams(params, kHorizontalLines);
  params.flags &= ~kLineEraseAtEdge;
  SetLineParams(params, kHorizontalLines);
  EXPECT_THAT(Process(page, kRemove, &m_lines), LooksLike(page));
}

TEST_P(BothDetectors, CrossingStrokesAreWholeAgain) {
  PixelGrid strokes = Drawing({{100, 30, 103, 70}, {150, 30, 150, 70}});
  for (int y = 30; y <= 70; ++y) strokes.Fill(MakeRect(200 + y / 2, y, 203 + y / 2, y));
  PixelGrid page = strokes;
  page.Fill({20, 49, 380, 51});
  const PixelGrid after = Process(page, kRemove, &m_lines);
  EXPECT_EQ(after.CountBlack(), strokes.CountBlack());
  EXPECT_TRUE(after.IsBlack(100, 50) && after.IsBlack(150, 50) && after.IsBlack(226, 50));
  int objects = 0;
  ForEachObject(*Picture(after), {0, 0, 399, 299}, nullptr, [&](const tag_OBJECT&) { ++objects; });
  EXPECT_EQ(objects, 3);
  EXPECT_FALSE(Process(page, kLinesErase, &m_lines).IsBlack(101, 50));
}

TEST_P(BothDetectors, ARaggedLineIsRedrawnClean) {
  const PixelGrid clean = Drawing({{20, 50, 380, 52}});
  PixelGrid ragged = clean;
  for (int x = 40; x < 360; x += 70) ragged.Fill(MakeRect(x, 49, x + 3, 49));
  EXPECT_THAT(Process(ragged, kLinesRedraw, &m_lines), LooksLike(clean));
}

TEST_P(BothDetectors, AFormGetsClosedCorners) {
  const PixelGrid open =
      Drawing({{25, 20, 376, 21}, {25, 270, 376, 271}, {20, 24, 21, 267}, {380, 24, 381, 267}});
  EXPECT_THAT(
      Process(open, kLinesRebuildForm, &m_lines, &m_lines),
      LooksLike(Drawing(
          {{20, 20, 381, 21}, {20, 270, 381, 271}, {20, 20, 21, 271}, {380, 20, 381, 271}})));
}

// Lines of 6, 6, 2 and 2 pixels are 4 thick on average; a line of 200 pixels or less is redrawn
// at that thickness about its own middle, whichever way it runs.
TEST_P(BothDetectors, AFormsShortLinesTakeTheMeanThicknessOfAllItsLines) {
  const tag_RECT longAcross{20, 20, 379, 25}, longUpright{20, 40, 25, 280};
  const PixelGrid form =
      Drawing({longAcross, longUpright, {100, 150, 249, 151}, {300, 60, 301, 209}});
  EXPECT_THAT(
      Process(form, kLinesRebuildForm, &m_lines, &m_lines),
      LooksLike(Drawing({longAcross, longUpright, {100, 149, 249, 152}, {299, 60, 302, 209}})));
}

// Specks one row high left within three pixels of an erased line go with it, unless they reach
// the edge of that margin or are too large to be a speck.
TEST_P(BothDetectors, OneRowSliversBesideAnErasedLineGoWithIt) {
  const tag_RECT inReach[] = {{60, 48, 79, 48}, {200, 54, 210, 54}};
  const tag_RECT kept[] = {{100, 47, 110, 47}, {250, 55, 260, 55}, {300, 48, 320, 48}};
  PixelGrid page = Drawing({{20, 50, 379, 52}});
  for (const tag_RECT& sliver : inReach) page.Fill(sliver);
  PixelGrid after(400, 300);
  for (const tag_RECT& speck : kept) {
    page.Fill(speck);
    after.Fill(speck);
  }
  EXPECT_THAT(Process(page, kLinesErase, &m_lines), LooksLike(after));
}

TEST_P(BothDetectors, TheCallbackSeesEachLineAndCanEndAPass) {
  struct Seen {
    tag_RECT box;
    int thickness;
    int pass;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  const LineCallback spareTheSecond = [](tag_LINEINFO* line, void* log, int pass) -> int {
    auto& lines = *static_cast<std::vector<Seen>*>(log);
    lines.push_back({line->box, line->thickness, pass});
    return lines.size() != 2;
  };
  EXPECT_EQ(SetLineCallback(spareTheSecond, &seen), nullptr);
  const tag_RECT first{20, 10, 300, 12}, second{20, 30, 300, 31}, third{20, 50, 300, 51};
  EXPECT_THAT(
      Process(Drawing({first, second, third, {350, 20, 353, 280}}), kRemove, &m_lines, &m_lines),
      LooksLike(Drawing({second, third})));
  EXPECT_EQ(seen, (std::vector<Seen>{{first, 3, kHorizontalLines},
                                     {second, 2, kHorizontalLines},
                                     {{20, 46, 280, 49}, 4, kVerticalLines}}));
}

TEST_P(BothDetectors, APageIsUprightAfterACancelAtAnyStep) {
  const PixelGrid block = Drawing({{10, 10, 30, 40}}, 130, 60);
  for (int step = 1; step <= 6; ++step) {
    const ScopedImage page = Picture(block);
    const ProgressLog log(step);
    EXPECT_EQ(ZRM_CorrectLines(page.Handle(), kRemove, &m_lines, &m_lines), kErrCancelled) << step;
    EXPECT_THAT(page, LooksLike(block));
  }
}

// A line three pixels thick with a fourth row along 198 of its 360 columns is 3.55 thick on
// average, and one with 162 such columns is 3.45: each is listed, and redrawn, at the nearest
// whole thickness.
TEST_P(BothDetectors, ThicknessIsRoundedToTheNearestPixel) {
  struct Case {
    int run;  // of each of the three runs on the fourth row
    int thickness;
  };
  for (const Case& c : {Case{66, 4}, Case{54, 3}}) {
    PixelGrid page = Drawing({{20, 50, 379, 52}});
    // Runs of 54 pixels or more count as line for either detector.
    for (const int x : {20, 140, 260}) page.Fill(MakeRect(x, 53, x + c.run - 1, 53));
    int reported = 0;
    SetLineCallback(
        [](tag_LINEINFO* line, void* thickness, int) {
          *static_cast<int*>(thickness) = line->thickness;
          return 1;
        },
        &reported);
    const PixelGrid redrawn = Process(page, kLinesRedraw, &m_lines);
    EXPECT_EQ(reported, c.thickness) << c.run;
    for (const int x : {30, 200, 370}) {
      int rows = 0;
      for (int y = 40; y < 64; ++y) rows += redrawn.IsBlack(x, y);
      EXPECT_EQ(rows, c.thickness) << c.run << " at column " << x;
    }
  }
}

// The tracer measures a line column by column; the straight detector judges the runs of a band
// and measures nothing.
TEST_P(BothDetectors, OnlyATracedLineReportsItsMeasuredSlices) {
  struct Slices {
    int measured;
    std::size_t leftward, rightward;
    int lastLeftColumn, lastRightColumn, lastLeftRow, lastRightRow;
    bool operator==(const Slices&) const = default;
  };
  Slices seen{};
  SetLineCallback(
      [](tag_LINEINFO* line, void* slices, int) {
        *static_cast<Slices*>(slices) = {
            line->measuredCount,       line->leftward.slices.size(), line->rightward.slices.size(),
            line->leftward.lastColumn, line->rightward.lastColumn,   line->leftward.lastMidRow,
            line->rightward.lastMidRow};
        return 1;
      },
      &seen);
  EXPECT_TRUE(Removes(Drawing({{20, 50, 379, 52}}), m_lines));
  if (GetParam()) {
    EXPECT_EQ(seen, (Slices{0, 0, 0, -1, -1, -1, -1}));
  } else {
    // Both arms begin with the seed's reference slice, which counts once.
    EXPECT_EQ(seen.measured, 360);
    EXPECT_EQ(seen.leftward + seen.rightward, 361u);
    EXPECT_EQ(
        std::tuple(seen.lastLeftColumn, seen.lastRightColumn, seen.lastLeftRow, seen.lastRightRow),
        std::tuple(20, 379, 51, 51));
  }
}

class LineRemoval : public KitTest {
 protected:
  static void SetRiseShare(int percent) {
    tag_LINEPARAMS params;
    GetLineParams(params, kHorizontalLines);
    params.riseShare = static_cast<std::int16_t>(percent);
    SetLineParams(params, kHorizontalLines);
  }

  const tag_LINES m_straight{
      .MinLength = 100, .MaxGap = 3, .Curvature = 33, .MaxAngle = -1, .StraightLine = 1};
};

TEST_F(LineRemoval, TheTracerBridgesGapsUpToTheLimit) {
  EXPECT_TRUE(Removes(Drawing({{20, 50, 99, 52}, {103, 50, 180, 52}}), kTraced));
  EXPECT_FALSE(Removes(Drawing({{20, 50, 99, 52}, {104, 50, 180, 52}}), kTraced));
}

TEST_F(LineRemoval, TheTracerKeepsToTheLimitsOfAngleAndCurvature) {
  const PixelGrid slanted = Curve([](int x) { return 20 + x / 20; });  // 2.9 degrees
  const PixelGrid bent =
      Curve([](int x) { return static_cast<int>(50 + 4 * std::cos((x - 20) / 57.0)); });
  EXPECT_TRUE(Removes(slanted, {100, 3, 33, 2}));
  EXPECT_FALSE(Removes(slanted, {100, 3, 33, 1}));
  EXPECT_TRUE(Removes(bent, {100, 3, 100, -1}));
  EXPECT_FALSE(Removes(bent, {100, 3, 20, -1}));
}

// A line that rises and falls again is fitted level, so only its box tells how far it rises: by
// at most the rise share of its length. Over 300 columns at a share of 2 %, that is 6 rows.
TEST_F(LineRemoval, ATracedLineRisesByNoMoreThanItsShareOfItsLength) {
  SetRiseShare(2);
  for (const int rise : {6, 7}) {
    PixelGrid page(400, 100);
    for (int x = 50; x < 350; ++x) {
      const int top = 60 - std::min(x - 50, 349 - x) / (149 / rise);
      page.Fill(MakeRect(x, top, x, top + 2));
    }
    const tag_LINES record{.MinLength = 100, .MaxGap = 3, .Curvature = -1, .MaxAngle = -1};
    EXPECT_EQ(Removes(page, record), rise == 6) << rise;
  }
}

// The straight detector takes a seed no taller than the rise share of its width. At a share of 2 %,
// a line 300 pixels wide may step down to 6 rows in all, and not to 7.
TEST_F(LineRemoval, TheStraightDetectorTakesNoSeedTallerThanItsRiseShare) {
  SetRiseShare(2);
  for (const int height : {6, 7}) {
    const PixelGrid page = Drawing({{50, 100, 199, 102}, MakeRect(200, 103, 349, 99 + height)});
    EXPECT_EQ(Removes(page, m_straight), height == 6) << height;
  }
}

TEST_F(LineRemoval, TheTracerSparesACombButNotALineCrossedByAsManyUnequalStrokes) {
  for (const int heights : {1, 3}) {
    PixelGrid page = Drawing({{21, 50, 380, 52}});
    for (int x = 21; x <= 380; ++x) {
      if (x % 5 < 3) page.Fill(MakeRect(x, 30 - x % heights, x, 70));
    }
    EXPECT_EQ(Process(page, kLinesErase, &kTraced) == page, heights == 1);
  }
}

TEST_F(LineRemoval, TheLongestLineIsFittedWithoutOverflow) {
  PixelGrid page(kMaxImageSize, 60);
  for (int x = 0; x < page.Width(); ++x) page.Fill(MakeRect(x, 5 + x / 1000, x, 7 + x / 1000));
  EXPECT_TRUE(Removes(page, {kMaxImageSize - 1, 3, 10, -1}));
}

TEST_F(LineRemoval, ARejectedCandidateKeepsEveryPixel) {
  // A bar too thick for a line, with a two-legged foot.
  const PixelGrid page = Drawing({{20, 20, 380, 31},
                                  {20, 10, 380, 15},
                                  {96, 32, 110, 32},
                                  {100, 33, 101, 40},
                                  {105, 33, 106, 40}});
  const tag_LINES straight{.MinLength = 100, .StraightLine = 1};
  EXPECT_THAT(Process(page, kRemove, &straight), LooksLike(page));
}

TEST_F(LineRemoval, StrokeEndsAreJoinedOnlyWhereTheyCanBeOneStroke) {
  const ScopedImage page = Picture({".#........##..........##",  //
                                    "########################",  //
                                    "########################",  //
                                    "########################",  //
                                    "....###.......##........"});
  const tag_STROKEEND above[] = {{1, 1, 0}, {10, 11, 0}, {22, 23, 0}};
  const tag_STROKEEND below[] = {{14, 15, 4}, {4, 6, 4}};
  const RowsBeforeErasing before(*page, above, below);
  ModifyRect(*page, {0, 1, 23, 3}, kOpWhiten);
  EXPECT_TRUE(RepairCrossingStrokes(*page, before, above, below, {}));
  EXPECT_THAT(page, LooksLike({".##.......##..........##",  //
                               "..##....................",  //
                               "...##...................",  //
                               "...##...................",  //
                               "....###.......##........"}));
}

// The band searched for a skewed line takes in the edge of the next one, and with it the ends of
// strokes that only touch that one.
TEST_F(LineRemoval, StrokeEndsAreNotJoinedAcrossTheWhiteBetweenTwoLines) {
  const ScopedImage page = Picture({"..##......",  //
                                    "##########",  //
                                    "##########",  //
                                    "..........",  //
                                    "..........",  //
                                    "##########",  //
                                    "###.......",  //
                                    "...##....."});
  const tag_STROKEEND above[] = {{2, 3, 0}};
  const tag_STROKEEND below[] = {{3, 4, 7}};
  const RowsBeforeErasing before(*page, above, below);
  ModifyRect(*page, {0, 1, 9, 2}, kOpWhiten);
  ModifyRect(*page, {0, 5, 9, 6}, kOpWhiten);
  EXPECT_FALSE(RepairCrossingStrokes(*page, before, above, below, {}));
  EXPECT_EQ(PixelGrid(page).CountBlack(), 4);
}

TEST_F(LineRemoval, OnASkewedPageOfStavesStrokesAreJoinedAcrossTheirLinesAndNothingElse) {
  const tag_LINES defaults{
      .MinLength = 150, .MaxGap = 3, .Curvature = 33, .MaxAngle = -1, .StraightLine = 1};
  for (const double degrees : {1.0, 1.5}) {
    const Staves staves = DrawStaves(2550, 900, degrees);
    const PixelGrid after = Process(staves.page, kRemove, &defaults);
    int painted = 0, linesLeft = 0, crossings = 0, joined = 0;
    for (int y = 0; y < after.Height(); ++y) {
      for (int x = 0; x < after.Width(); ++x) {
        painted += after.IsBlack(x, y) && !staves.page.IsBlack(x, y);
        linesLeft += after.IsBlack(x, y) && !staves.notes.IsBlack(x, y);
        crossings += staves.crossings.IsBlack(x, y);
        joined += staves.crossings.IsBlack(x, y) && after.IsBlack(x, y);
      }
    }
    const int lines = staves.page.CountBlack() - staves.notes.CountBlack();
    // A join may stray by a pixel where a slanting stem meets a step of the line.
    EXPECT_LE(painted, 30) << degrees;
    EXPECT_LE(linesLeft * 100, lines) << degrees;
    EXPECT_GE(joined * 100, crossings * 85) << degrees;
  }
}

TEST_F(LineRemoval, ASteepLineIsRedrawnSlantedAndAFlatOneLevel) {
  const ScopedImage page = BlankPicture(12, 7);
  DrawStraightLine(*page, 0, 0, 4, 2, 2, nullptr);
  DrawStraightLine(*page, 0, 5, 30, 7, 1, nullptr);
  EXPECT_THAT(page, LooksLike({"###.........",  //
                               "#####.......",  //
                               ".######.....",  //
                               "...##.......",  //
                               "............",  //
                               "............",  //
                               "############"}));
}

TEST(LineParams, StartUpStoresTheSettingsAndARecordSuitsTheSeeds) {
  const ScopedSettingsFolder settings;
  settings.Write("vantix.ini", "[Lines]\nMaxGap=7\n");
  const KitScope kit;
  tag_LINEPARAMS params{.MaxGap = 0, .Curvature = 0};
  GetLineParams(params, kVerticalLines);
  EXPECT_EQ(std::tuple(params.MaxGap, params.Curvature, params.seedMinRun, params.flags),
            std::tuple(7, 3, 20, 0x101));

  const tag_LINES record{.MinLength = 1000};
  CopyLineParams(params, params, &record);
  EXPECT_EQ(std::tuple(params.seedMinRun, params.flags), std::tuple(20, 0x100));
  SetLineParamsFromRecord(params, &record);
  EXPECT_EQ(params.seedMinRun, 50);
  EXPECT_EQ(SetLineParamsFromRecord(params, nullptr), 0);
}

}  // namespace
}  // namespace Ostrem
