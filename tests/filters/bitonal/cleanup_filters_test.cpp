// The clean-up filters as a user judges them: known dirt on a clean page of text.
#include <cmath>

#include <tavip/framework/bridge/exception.h>
#include <tavip/tavip.h>

#include "support/filters.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using CleanupFilters = FilterTest;
using enum TavIpDistanceUnit;

// 1005 is not a multiple of 8, so each bitonal row ends inside a byte.
constexpr int kWidth = 1005;
constexpr int kHeight = 1003;

const GreyPixels& Text() {
  // Drawn once and kept, since the helpers below ask it about every pixel. The margin of 170
  // leaves room for holes, tints and borders that do not touch the print.
  static const GreyPixels text = DrawTextPage({.width = kWidth, .height = kHeight, .margin = 170});
  return text;
}

template <typename Dirt>
PagePtr DirtyPage(Dirt isDirt) {
  return MakePage(ColorFormat::BlackWhite0, kWidth, kHeight, [&](int x, int y) {
    return Text().IsDark(x, y) || isDirt(x, y) ? Color::Black : Color::White;
  });
}

template <typename Dirt>
TavIpResult ExpectCleans(const TavIpFilter& filter, Dirt isDirt) {
  // The cleaned page is compared with the known text pixel by pixel, so a filter that shifted the
  // page would fail as well.
  const FilterRun run = RunFilter(filter, *DirtyPage(isDirt));
  const GreyPixels after = GreyPixelsOf(*run.page);
  double text = 0, textKept = 0, dirt = 0, dirtLeft = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool isText = Text().IsDark(x, y);
      text += isText;
      // Dirt that lies on print is counted as text, because taking it away would damage a letter.
      dirt += !isText && isDirt(x, y);
      (isText ? textKept : dirtLeft) += after.IsDark(x, y);
    }
  }
  // dirtLeft counts all black outside the text, including marks that the filter itself added. A
  // pattern without any dirt divides 0 by 0, and the comparison with NaN then fails instead of
  // passing unnoticed.
  EXPECT_LE(dirtLeft / dirt, 0.03);
  EXPECT_GE(textKept / text, 0.99);
  return run.result;
}

bool Dust(int x, int y) {
  // One speck sits at the corner of each cell of 41 x 37 pixels, and its side changes from 1 to 3
  // with the cell: cell (1, 1) gets 1 + 2 % 3 = 3. Three pixels are the default limit of 1/100
  // inch at 300 dpi.
  const int size = 1 + (x / 41 + y / 37) % 3;
  if (x % 41 >= size || y % 37 >= size) return false;
  // Dust that touches print is part of it.
  for (int row = std::max(y - 3, 0); row <= std::min(y + 3, kHeight - 1); ++row) {
    // The search is clamped to the page so that it reads no pixel outside it.
    for (int column = std::max(x - 3, 0); column <= std::min(x + 3, kWidth - 1); ++column) {
      if (Text().IsDark(column, row)) return false;
    }
  }
  return true;
}

bool Holes(int x, int y) {
  // Three holes lie in the left margin, centred on rows 110, 510 and 910, and a smaller one lies
  // in the bottom margin.
  return (x < 170 && std::hypot(x - 90, y % 400 - 110) < 35) || std::hypot(x - 500, y - 940) < 30;
}

// A frame with rules that cut the descenders of every third line.
bool Form(int x, int y) {
  // All rules are 3 pixels thick. The remainders put two upright ones at columns 60 and 930 and
  // six level ones from row 48 to row 893, and the outer limits end just behind the last of each.
  return x >= 60 && x < 933 && y >= 48 && y < 896 && ((x - 60) % 870 < 3 || (y - 48) % 169 < 3);
}

TEST_F(CleanupFilters, NoiseRemovalTakesDust) {
  ExpectCleans(BinaryNoiseRemoval(), Dust);
}

TEST_F(CleanupFilters, HoleRemovalTakesPunchHoles) {
  ExpectCleans(BinaryHoleRemoval(), Holes);
}

TEST_F(CleanupFilters, HalftoneRemovalTakesATintBesideText) {
  ExpectCleans(BinaryHalftoneRemoval(), [](int x, int y) {
    // The top tint has dots of 2 x 2 in each 4 x 4, a quarter black; the left one is a
    // checkerboard, half black, whose pixels touch only at their corners.
    return (y < 110 && x % 4 < 2 && y % 4 < 2) || (x < 110 && y > 200 && (x + y) % 2 == 0);
  });
}

TEST_F(CleanupFilters, LineRemovalTakesAFormWithEitherDetector) {
  BinaryLineRemoval filter;
  ExpectCleans(filter, Form);
  // With the straight-line setting off in both directions, the same form has to go just as
  // cleanly.
  filter.SetHorzStraightLine(false);
  filter.SetVertStraightLine(false);
  filter.SetMode(BinaryLineRemovalMode{9});
  ExpectCleans(filter, Form);
}

TEST_F(CleanupFilters, BorderRemovalTakesSlantedBordersAndReportsThem) {
  const TavIpResult result = ExpectCleans(BinaryBorderRemoval(), [](int x, int y) {
    // The left border widens from 30 to 50 pixels down the page, and the top one narrows from 45
    // to 25 across it. The depths checked below are those of the narrow ends, 30 and 25.
    return x < 30 + y / 50 || y < 45 - x / 50 || x >= kWidth - 22;
  });
  EXPECT_NEAR(result.Get<int>("RemovedBorderLeft"), 30, 1);
  EXPECT_NEAR(result.Get<int>("RemovedBorderTop"), 25, 1);
  EXPECT_EQ(result.Get<int>("RemovedBorderRight"), 23);
  EXPECT_EQ(result.Get<int>("RemovedBorderBottom"), 0);
}

TEST_F(CleanupFilters, BorderRemovalCanUseTheLeftDepthForAllSides) {
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, 100, 200,
                                [](int, int y) { return y < 40 ? Color::Black : Color::White; });
  BinaryBorderRemoval filter;
  // 0.05 inch is 15 pixels at 300 dpi. By itself this limits only the left side, and the band of
  // 40 rows at the top is followed to its end. Once the values hold for all sides, the search at
  // the top stops at 15.
  filter.SetMaxProcessingLeft({0.05, Inches});
  EXPECT_EQ(RunFilter(filter, *page).result.Get<int>("RemovedBorderTop"), 39);
  filter.SetSameValuesForAllSides(true);
  EXPECT_EQ(RunFilter(filter, *page).result.Get<int>("RemovedBorderTop"), 15);
  EXPECT_THROW(filter.SetRegion(std::make_shared<TavIpRegion>()), NotSupportedException);
}

TEST_F(CleanupFilters, LineRemovalFollowsItsModeDirectionsAndRegion) {
  // The level line has 200 pixels and the upright one 110; they share the pixel at (150, 60), so
  // the cross has 309.
  const PagePtr cross = MakePage(
      ColorFormat::BlackWhite0, 200, 120,
      [](int x, int y) { return y == 60 || (x == 150 && y < 110) ? Color::Black : Color::White; },
      200);
  const auto blackAfter = [&](auto configure) {
    BinaryLineRemoval filter;
    configure(filter);
    return CountDarkPixels(*RunFilter(filter, *cross).page);
  };
  using enum BinaryLineRemovalMode;
  EXPECT_EQ(blackAfter([](auto&) {}), 0u);
  // The crossing belongs to the line that stays: 110 and 200 are the full lengths, with no gap
  // where the other one was removed.
  EXPECT_EQ(blackAfter([](auto& f) { f.SetVertEnable(false); }), 110u);
  EXPECT_EQ(blackAfter([](auto& f) { f.SetHorzEnable(false); }), 200u);
  // A minimum length that no line reaches works like switching the direction off, and its
  // conversion to pixels must not overflow into a small number.
  EXPECT_EQ(blackAfter([](auto& f) { f.SetVertMinLength({1e9, Inches}); }), 110u);
  // The two modes that reconstruct have to leave this undamaged cross as it was.
  EXPECT_EQ(blackAfter([](auto& f) { f.SetMode(ReconstructLines); }), 309u);
  EXPECT_EQ(blackAfter([](auto& f) { f.SetMode(ReconstructForms); }), 309u);
  // The region reaches to column 119 inclusively, so it takes 120 pixels of the level line and
  // misses the upright one at column 150.
  EXPECT_EQ(blackAfter([](auto& f) {
              f.SetRegion(std::make_shared<TavIpRegion>(Rectangle{0, 0, 119, 119},
                                                        TavIpRegionType::RegionOfInterest));
            }),
            309u - 120);
}

TEST_F(CleanupFilters, NoiseLimitsScaleWithTheAreaAndSaturate) {
  // Two solid specks, of 9 and 4 pixels. With the largest box of 3 x 3, 100 percent allows 9
  // pixels, so both go; 50 percent allows 4.5, so only the small one goes; 0 allows none.
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, {"###..##", "###..##", "###...."});
  BinaryNoiseRemoval filter;
  for (const auto& [percent, left] : {std::pair{100, 0u}, {50, 9u}, {0, 13u}}) {
    filter.SetMaxAreaPercent(percent);
    EXPECT_EQ(CountDarkPixels(*RunFilter(filter, *page).page), left) << percent;
  }
  filter.SetMaxAreaPercent(100);
  // 256 * 256 is 65536, which would wrap to 0 in 16 bits, and 65536 * 65536 would do so in 32. A
  // limit of 0 would keep both specks.
  for (const int size : {256, 65536}) {
    filter.SetMaxWidth({size, Pixels});
    filter.SetMaxHeight({size, Pixels});
    EXPECT_EQ(CountDarkPixels(*RunFilter(filter, *page).page), 0u) << size;
  }
}

TEST_F(CleanupFilters, SettingsOutOfRangeAreRefused) {
  const TavIpDistance negative(-1, Pixels);
  // The setters refuse a bad value at once, before any page is run.
  EXPECT_THROW(BinaryLineRemoval().SetHorzMinLength({}), ArgumentOutOfRangeException);
  EXPECT_THROW(BinaryLineRemoval().SetVertMaxGap(negative), ArgumentOutOfRangeException);
  EXPECT_THROW(BinaryLineRemoval().SetHorzCurvature(101), ArgumentOutOfRangeException);
  EXPECT_THROW(BinaryHoleRemoval().SetTop(1.01), ArgumentOutOfRangeException);
  EXPECT_THROW(BinaryNoiseRemoval().SetMaxAreaPercent(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(BinaryBorderRemoval().SetMaxProcessingTop(negative), ArgumentOutOfRangeException);
}

TEST_F(CleanupFilters, SettingsSurviveXml) {
  BinaryLineRemoval lines;
  lines.SetMode(BinaryLineRemovalMode::ReconstructForms);
  lines.SetVertMaxGap({2, Millimeters});
  // The mode is stored by its name, so renaming the enumerator would make saved profiles
  // unreadable.
  EXPECT_THAT(Serialization::ToXml(lines), testing::HasSubstr("<Mode>ReconstructForms</Mode>"));
  EXPECT_EQ(ThroughXml(lines)->GetVertMaxGap(), lines.GetVertMaxGap());

  BinaryHoleRemoval holes;
  holes.SetRight(0.4);
  // 0.4 has no exact binary form, so plain equality also shows that the text keeps enough digits.
  EXPECT_EQ(ThroughXml(holes)->GetRight(), 0.4);

  BinaryBorderRemoval borders;
  borders.SetDoInvertCheck(false);
  EXPECT_FALSE(ThroughXml(borders)->GetDoInvertCheck());
}

// A speck may fill the whole of its largest box unless the user says less, and a profile saved
// with that default loads back.
TEST_F(CleanupFilters, NoiseRemovalsDefaultsGoThroughAProfile) {
  const BinaryNoiseRemoval defaults;
  EXPECT_EQ(defaults.GetMaxAreaPercent(), 100);
  std::shared_ptr<BinaryNoiseRemoval> loaded;
  // This must stop the test on failure, because loaded would then be null and is used below.
  ASSERT_NO_THROW(loaded = ThroughXml(defaults));
  EXPECT_EQ(loaded->GetMaxAreaPercent(), 100);
  EXPECT_EQ(loaded->GetMaxWidth(), TavIpDistance("1/100\""));
}

TEST_F(CleanupFilters, TheFacadeHandsOnTheOutlinesOfBorders) {
  TavIpLib::OstremLib& kit = TavIpLib::OstremLib::Instance();
  const int image = kit.CreateNewImage(100, 80, 300, 300);
  // The far edges are inclusive: rows 68 to 79 make a band of 12 rows across all 100 columns.
  const Ostrem::tag_RECT band{0, 68, 99, 79};
  Ostrem::ZRM_ModifyArea(image, Ostrem::kAreaRect, &band, Ostrem::kOpBlacken);
  TavIpLib::KitRect edges;
  TavIpLib::ZrmBorderParams outlines;
  kit.CleanBlackBorders(image, {}, true, edges, &outlines);
  kit.DestroyImage(image);

  // 67 is the last row above the band. The profile of the bottom has one entry for each column,
  // that of the left side one for each row.
  EXPECT_EQ(edges.bottom, 67);
  EXPECT_EQ(outlines.bottom.width, 12);
  EXPECT_EQ(outlines.bottom.profile, std::vector<std::int16_t>(100, 12));
  EXPECT_EQ(outlines.left.profile, std::vector<std::int16_t>(80, 0));
  try {
    // The handle was given back above, so this call has to fail.
    kit.CleanBlackBorders(image, {}, true, edges, nullptr);
    ADD_FAILURE() << "cleaned an image that is gone";
  } catch (const TavIpLib::Exception& failure) {
    // The whole message is compared, with the function's name and the line number in it, so a
    // change to either must be repeated here.
    EXPECT_EQ(std::wstring(failure.What()),
              L"Function TavIpLib::OstremLibImpl::CleanBlackBorders at line 189 failed.");
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
