/*
 * Measures the skew of generated pages whose turn is known, then tests the parts around it:
 * inversion, settings, object collection and cancelling. TextTurnedBy and Lattice make the pages,
 * and Measure runs the measurement and expects it to succeed. Angles come back in tenths of a
 * degree, so expected values are degrees times ten. Some calls change a page in place, so the
 * order of measuring and changing matters.
 */
#include <cmath>

#include <tavip/kit/api/kit.h>
#include <tavip/kit/cleanup/skew/auto_invert.h>
#include <tavip/kit/cleanup/skew/skew_objects.h>
#include <tavip/kit/cleanup/skew/transform_settings.h>
#include <tavip/platform/system/settings.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using Skew = KitTest;

ScopedImage TextTurnedBy(double degrees) {
  return TextPicture(
      {.width = 1200, .height = 1000, .margin = 120, .dpi = 200, .clockwiseDegrees = degrees});
}

// Small squares in rows that fall to the right and columns whose feet lean to the left.
ScopedImage Lattice(double rowDegrees, double columnDegrees, int across, int down) {
  const auto slope = [](double degrees) { return std::tan(degrees * M_PI / 180); };
  PixelGrid grid(1000, 1000);
  for (int y = 150; y < 850; y += down) {
    for (int x = 150; x < 850; x += across) {
      const auto left = std::lround(x - (y - 500) * slope(columnDegrees));
      // Taking the shifted left, not x, makes row y cross height y exactly at column 500, however
      // far the columns lean. At 6 degrees a square 200 columns further right sits 21 pixels
      // lower.
      const auto top = std::lround(y + (left - 500) * slope(rowDegrees));
      grid.Fill(MakeRect(left, top, left + 5, top + 5));
    }
  }
  return Picture(grid);
}

tag_SKEW Measure(const ScopedImage& page, int flags, std::int16_t maxAngle = 250) {
  const tag_SKEWMEAS params{.flags = ToCoordinate(flags), .maxAngle = maxAngle};
  tag_SKEW skew;
  EXPECT_EQ(ZRM_GetImageSkew(page.Handle(), &skew, &params), 1);
  return skew;
}

TEST_F(Skew, IsPositiveForAClockwiseTurnOfRowsAndOfColumns) {
  for (const int tenths : {-440, -123, -7, 0, 34, 200}) {
    const auto page = TextTurnedBy(tenths / 10.0);
    const tag_SKEW rows = Measure(page, kSkewText | kSkewRows, 450);
    EXPECT_NEAR(rows.rowAngle, tenths, 2);
    EXPECT_EQ(rows.columnAngle, rows.rowAngle);
    EXPECT_EQ(rows.dominanceRatio, 199);

    // This turns the same page in place, so its lines of text now run down it and the rows had to
    // be measured first. The dominance ratio falls from 199 to below 100 once the columns are the
    // stronger direction.
    Rotate90(page.Handle());
    const tag_SKEW columns = Measure(page, kSkewText | kSkewBoth, 450);
    EXPECT_NEAR(columns.rowAngle, tenths, 2);
    EXPECT_LT(columns.dominanceRatio, 100);
  }
}

// The line fit's sums outgrow 32 bits on such a page.
TEST_F(Skew, OfAFullLetterPageIsFoundBothWays) {
  for (const double degrees : {-2.7, 1.6}) {
    const auto page = TextPicture({.points = 7, .clockwiseDegrees = degrees});
    EXPECT_NEAR(Measure(page, kSkewText | kSkewRows).rowAngle, degrees * 10, 2);
  }
}

TEST_F(Skew, TellsWhichWayIsUpAndThePageCanBeTurnedSo) {
  const auto upright = TextTurnedBy(0);
  for (int turns = 0; turns < 4; ++turns) {
    const ScopedImage page(CloneImage(upright.Handle()));
    ZRM_TransformImage(page.Handle(), turns);
    const tag_SKEW skew = Measure(page, kSkewText | kSkewBoth | kSkewOrientation);
    EXPECT_EQ(ZRM_FixOrientation(page.Handle(), &skew), turns != 0);
    EXPECT_THAT(page, LooksLike(upright)) << turns;
  }
}

TEST_F(Skew, OfRowsAndColumnsIsFoundSeparatelyToRemoveShear) {
  constexpr int kFlags = kSkewGraphics | kSkewRemoveShear;
  for (const auto& [across, down] : {std::pair(12, 40), std::pair(40, 12)}) {
    const auto page = Lattice(6, 4, across, down);
    const tag_SKEW both = Measure(page, kFlags | kSkewBoth, 100);
    EXPECT_NEAR(both.rowAngle, 60, 2);
    EXPECT_NEAR(both.columnAngle, 40, 2);
    // With kSkewRemoveShear the direction that was not asked for stays 0, unlike the rows-only
    // measurement of turned text above, where the column angle repeats the row angle.
    EXPECT_EQ(Measure(page, kFlags | kSkewRows, 100).columnAngle, 0);
    EXPECT_EQ(Measure(page, kFlags | kSkewColumns, 100).rowAngle, 0);
  }
}

TEST_F(Skew, OfWhiteTextOnBlackIsMeasuredOnTheNegative) {
  const auto page = TextTurnedBy(-3);
  const tag_SKEW expected = Measure(page, kSkewText | kSkewRows);
  ZRM_ImageInvert(page.Handle());
  // The copy is taken after the inversion: measuring may invert the page for itself, but has to
  // hand it back as it was.
  const PixelGrid before = page;
  EXPECT_EQ(Measure(page, kSkewText | kSkewRows), expected);
  EXPECT_THAT(page, LooksLike(before));
}

TEST_F(Skew, NoInvertOverridesTheInversionOnce) {
  const ScopedSettingsFolder settings;
  const auto page = Picture({"#.."});
  settings.Write("zrm.ini", "[TRANSFORM]\nNoInvert=2\n");
  // A 2 forces the inversion even of a page that is mostly white.
  EXPECT_EQ(AutoInvert(*page), 1);
  EXPECT_THAT(page, LooksLike({".##"}));
  settings.Write("zrm.ini", "[TRANSFORM]\nNoInvert=1\n");
  EXPECT_EQ(AutoInvert(*page), 0);
  // The 1 held off one call only. This one inverts the mostly black page, and the next finds it
  // mostly white and leaves it.
  EXPECT_EQ(AutoInvert(*page), 1);
  EXPECT_EQ(AutoInvert(*page), 0);
}

TEST_F(Skew, ANumberIsWrittenToTheSettingsOnlyWhereThereIsAFolderForThem) {
  {
    const ScopedSettingsFolder settings;
    EXPECT_TRUE(WriteProfileInt("TRANSFORM", "NoInvert", -12, "zrm.ini"));
    EXPECT_EQ(Tavrenna::GetPrivateProfileInt("TRANSFORM", "NoInvert", 0, "zrm.ini"), -12);
  }
  const ScopedVariable own("TAVIP_CONFIG_DIR", ""), xdg("XDG_CONFIG_HOME", ""), home("HOME", "");
  EXPECT_FALSE(WriteProfileInt("TRANSFORM", "NoInvert", 0, "zrm.ini"));
}

TEST_F(Skew, TheAreaPercentCapsTheObjectsUsed) {
  const auto page = Lattice(0, 0, 20, 20);
  const auto count = [&](std::int16_t flags, std::int16_t percent) {
    SkewObjectList list;
    CollectSkewObjects(*page, {.flags = flags, .areaPercent = percent}, list);
    return list.objects.size();
  };
  // The lattice has 35 x 35 = 1225 squares. At 20 percent 300 are used, which is not a fifth of
  // them (245); asking for the orientation triples that, and 0 percent sets no cap.
  EXPECT_EQ(count(0, 20), 300);
  EXPECT_EQ(count(kSkewOrientation, 20), 900);
  EXPECT_EQ(count(0, 0), 35 * 35);
}

TEST_F(Skew, OfABlankPageIsZero) {
  EXPECT_EQ(Measure(BlankPicture(300, 300), kSkewBoth), tag_SKEW{.constant = 100});
  EXPECT_EQ(ZRM_GetImageSkew(BlankPicture(1, 1).Handle(), nullptr, nullptr), kErrBadArgument);
}

TEST_F(Skew, ACallbackThatKeepsCancellingIsToldOfTheEndOnce) {
  const ProgressLog log(1);
  const tag_SKEWMEAS params;
  tag_SKEW skew;
  EXPECT_EQ(ZRM_GetImageSkew(BlankPicture(9, 9).Handle(), &skew, &params), kErrCancelled);
  // Cancelling at the first report ends the work there, and the closing 10 is sent a single time
  // although the callback goes on cancelling.
  EXPECT_EQ(log.Reports(), (std::vector<ProgressLog::Report>{{21, 1}, {21, 10}}));
}

}  // namespace
}  // namespace TavIpTest
