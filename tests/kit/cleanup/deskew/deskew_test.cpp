/*
 * Compares the kit's skew correction with models built here pixel by pixel. RowsSlid and
 * ColumnsSlid model shears and Rotated a true rotation; tests chain them to predict the result for
 * a pair of angles, given in tenths of a degree. Straightened runs the kit and also checks that
 * the source image stays as it was. Later tests cover clipping, cancelling, measured skew, mapping
 * rectangles back and small helpers.
 */
#include <cmath>

#include <tavip/kit/api/kit.h>
#include <tavip/kit/cleanup/deskew/byte_mask.h>
#include <tavip/kit/cleanup/deskew/transfer.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using KitDeskew = KitTest;

ScopedImage Straightened(const PixelGrid& before, std::int16_t rowAngle, std::int16_t columnAngle,
                         std::uint8_t fill = kFillWhite) {
  const auto page = Picture(before);
  const tag_SKEW skew{.rowAngle = rowAngle, .columnAngle = columnAngle, .fill = fill};
  // On failure the handle holds an error code instead of an image, which the tests for oversized
  // results read back.
  ScopedImage result(ZRM_SetImageSkew(page.Handle(), &skew));
  EXPECT_THAT(page, LooksLike(before));
  return result;
}

// Swapping the axes lets ColumnsSlid reuse the row model instead of repeating its arithmetic.
PixelGrid Transposed(const PixelGrid& grid) {
  return PixelGrid::Where(grid.Height(), grid.Width(),
                          [&](int x, int y) { return grid.IsBlack(y, x); });
}

// Shifts rows sideways by one more pixel after every `step` rows. For angle 10 and 120 rows the
// slope is about 0.01746, so step is 58 and growth 2: rows 0 to 57 stay, 58 to 115 move by 1 and
// the last four by 2. The angle must not be 0, as the slope is a divisor.
PixelGrid RowsSlid(const PixelGrid& grid, int angle) {
  const double slope = std::abs(std::tan(angle / 10.0 * 3.142 / 180));
  const int step = 1 + static_cast<int>(1 / slope);
  const int growth = static_cast<int>(slope * grid.Height());
  return PixelGrid::Where(grid.Width() + growth, grid.Height(), [&](int x, int y) {
    // A negative angle starts with the full shift and loses it on the way down. Coordinates may
    // fall outside the grid here, and those must read as white.
    return grid.IsBlack(x - (angle > 0 ? y / step : growth - y / step), y);
  });
}

PixelGrid ColumnsSlid(const PixelGrid& grid, int angle) {
  // Transposing also reverses the sense of the turn, so the angle changes sign.
  return Transposed(RowsSlid(Transposed(grid), -angle));
}

// Every black pixel, and the point half way to each black diagonal neighbour, in fixed point.
PixelGrid Rotated(const PixelGrid& grid, int angle) {
  const double sine = std::sin(-angle / 10.0 * 3.142 / 180);
  const double cosine = std::cos(-angle / 10.0 * 3.142 / 180);
  // Sine and cosine carry 17 fraction bits. Coordinates are doubled below so that half-way points
  // stay whole numbers, which is why the products are shifted by 18.
  const auto s = static_cast<std::int64_t>(sine * 131072);
  const auto c = static_cast<std::int64_t>(cosine * 131072);
  const double wide = grid.Width() * std::abs(sine);
  const double high = grid.Height() * std::abs(sine);
  // The first part undoes the offset of 100 added to x and y below. The second moves the picture
  // right or down by as much as the turn would push it past the left or top edge.
  const int left = int(100 * sine - 100 * cosine) + (angle < 0 ? int(high) : 0);
  const int top = int(-100 * sine - 100 * cosine) + (angle > 0 ? int(wide) : 0);
  PixelGrid result(int(high + grid.Width() * cosine) + 16, int(wide + grid.Height() * cosine) + 8);
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      // The half-way points fill holes that turning separate pixels would leave inside black
      // areas.
      for (const auto& [dx, dy] : {std::pair(0, 0), std::pair(1, -1), std::pair(1, 1)}) {
        if (!grid.IsBlack(x, y) || !grid.IsBlack(x + dx, y + dy)) continue;
        const int u = 2 * (100 + x) + dx;
        const int v = 2 * (100 + y) + dy;
        result.Set(std::max(int((u * c - v * s) >> 18) + left, 0),
                   std::max(int((u * s + v * c) >> 18) + top, 0));
      }
    }
  }
  return result;
}

TEST_F(KitDeskew, ShearsBelowTheQuickAngleAndRotatesFromItOn) {
  for (const int width : {1, 64, 131}) {
    const PixelGrid page = RandomGrid(width, 120, width, 0.3);
    EXPECT_THAT(Straightened(page, 0, 0), LooksLike(page));
    for (const int sign : {-1, 1}) {
      const auto expect = [&](int rows, int columns, const PixelGrid& expected) {
        const ScopedImage result = Straightened(page, sign * rows, sign * columns);
        EXPECT_THAT(result, LooksLike(expected)) << sign * rows << ", " << sign * columns;
        EXPECT_TRUE(HasWhitePadding(*result));
      };
      expect(0, 10, RowsSlid(page, sign * 10));
      // With one angle at zero a shear alone is used, even at 20 degrees; only two nonzero angles
      // can lead to a rotation.
      expect(200, 0, ColumnsSlid(page, sign * 200));
      // Angles of 50 are still sheared, 51 is the first to rotate.
      expect(50, 50, ColumnsSlid(RowsSlid(page, sign * 50), sign * 50));
      expect(51, 51, Rotated(page, sign * 51));
      // Unequal angles rotate by the larger one and shear by what is left: 280 - 300 slides the
      // rows by -20, and below 40 - 70 slides the columns by -30.
      expect(300, 280, RowsSlid(Rotated(page, sign * 300), sign * -20));
      expect(40, 70, ColumnsSlid(Rotated(page, sign * 70), sign * -30));
    }
  }
}

TEST_F(KitDeskew, TheQuickAngleComesFromTheOverrideOrTheSettings) {
  const ScopedSettingsFolder settings;
  settings.Write("zrm.ini", "[TRANSFORM]\nQuickAngle=20\n");
  const PixelGrid page = RandomGrid(70, 70, 1, 0.3);
  // The override of 31 puts 30 below the limit, so it is sheared; the settings' 20 makes the same
  // angle rotate.
  EXPECT_THAT(ScopedImage(RotateToNewImage(Picture(page).Handle(), 30, 31)),
              LooksLike(ColumnsSlid(RowsSlid(page, 30), 30)));
  EXPECT_THAT(Straightened(page, 30, 30), LooksLike(Rotated(page, 30)));
}

TEST_F(KitDeskew, ABlackFillOrADarkPageGivesBlackCornersAndKeepsThePolarity) {
  const PixelGrid light = {".#.", "...", "...", "..."};
  const PixelGrid dark = {"#.#", "###", "###", "###"};
  // At 27 degrees the step is 2 and the growth 2, so three columns become five and the lower two
  // rows move by one. The uncovered corners take the fill.
  EXPECT_THAT(Straightened(light, 0, 270, kFillBlack),
              LooksLike({".#.##", "...##", "#...#", "#...#"}));
  for (const std::uint8_t fill : {kFillBlack, kFillWhite}) {
    EXPECT_THAT(Straightened(dark, 0, 270, fill), LooksLike({"#.###", "#####", "#####", "#####"}));
  }
}

TEST_F(KitDeskew, RefusesAResultThatIsTooLargeHoweverItWouldWrap) {
  // Sixty rows at one degree add one column, which makes 32768, one more than a signed 16-bit
  // width can hold.
  EXPECT_EQ(Straightened(PixelGrid(32767, 60), 0, 10).Handle(), kErrNoMemory);
  for (const int angle : {896, 899, 900}) {  // 0x11000 columns and far more
    EXPECT_EQ(Straightened(PixelGrid(8, 500), 0, angle).Handle(), kErrNoMemory) << angle;
  }
}

TEST_F(KitDeskew, RenderingIsClippedToATargetThatIsTooSmall) {
  const PixelGrid page = RandomGrid(150, 150, 2, 0.3);
  const std::pair<RenderPlan, PixelGrid> cases[] = {
      {{0, 0, 0, 0, 0, kFillWhite}, page},
      {{-200, 0, 0, 0, 0, kFillWhite}, Rotated(page, -200)},
      {{0, 100, 0, 150, 150, kFillWhite}, ColumnsSlid(page, 100)},
      {{0, 0, -300, 150, 150, kFillWhite}, RowsSlid(page, -300)}};
  for (const auto& test : cases) {
    // The target is smaller than the result, so only the result's top left 70 by 40 pixels may
    // arrive, and nothing may be scaled or moved to fit.
    const auto target = BlankPicture(70, 40);
    target->renderPlan = test.first;
    EXPECT_EQ(Transfer(Picture(page).Handle(), target.Handle()), 0);
    EXPECT_THAT(target, LooksLike(PixelGrid::Where(
                            70, 40, [&](int x, int y) { return test.second.IsBlack(x, y); })));
  }
}

TEST_F(KitDeskew, IntoAnExistingImageButNeverIntoTheSource) {
  const PixelGrid grid = RandomGrid(40, 90, 3, 0.3);
  const auto page = Picture(grid);
  const auto target = BlankPicture(3, 3);
  const tag_SKEW skew{.columnAngle = 40, .fill = kFillWhite};
  // The 3 by 3 target takes on the size of the result, and its own handle is returned.
  EXPECT_EQ(ZRM_SetImageSkewTo(page.Handle(), target.Handle(), &skew), target.Handle());
  EXPECT_THAT(target, LooksLike(RowsSlid(grid, 40)));
  EXPECT_EQ(ZRM_SetImageSkewTo(page.Handle(), page.Handle(), &skew), kErrBadArgument);
  EXPECT_THAT(page, LooksLike(grid));
}

ScopedImage SmallText(double degrees) {
  return TextPicture(
      {.width = 700, .height = 600, .margin = 70, .dpi = 150, .clockwiseDegrees = degrees});
}

TEST_F(KitDeskew, ASkewWithinTheMinimumIsReportedButLeft) {
  const auto page = SmallText(1);
  const tag_SKEWMEAS params{.flags = kSkewRows, .maxAngle = 250, .minAngle = 15};
  tag_SKEW skew;
  EXPECT_THAT(ScopedImage(ZRM_DeskewImageEx(page.Handle(), &params, &skew)), LooksLike(page));
  // One degree of skew measures as about 10, below the minimum of 15, so the angle is reported
  // while the picture is copied unchanged.
  EXPECT_NEAR(skew.rowAngle, 10, 2);
}

TEST_F(KitDeskew, ACancelAtAnyPointLeavesTheSourceAndNoImage) {
  const auto page = SmallText(8);
  const PixelGrid before = page;
  const tag_SKEWMEAS params{.flags = kSkewRows, .maxAngle = 100, .fill = kFillBlack};
  // Starting from the cancelled code gets the loop going. It then cancels one step later each time
  // until a call runs to its end.
  ScopedImage result(kErrCancelled);
  int cancelAt = 0;
  while (result.Handle() == kErrCancelled) {
    // Only the source may exist here; a second image would mean that the cancelled call before
    // left one behind.
    ASSERT_EQ(CountImages(), 1);
    const ProgressLog log(++cancelAt);
    tag_SKEW skew;
    result = ScopedImage(DeskewToNewImage(page.Handle(), &params, &skew));
    ASSERT_THAT(page, LooksLike(before));
  }
  EXPECT_TRUE(result);
  EXPECT_GT(cancelAt, 8);
}

TEST_F(KitDeskew, ARectangleOfTheResultMapsBackToWhereItCameFrom) {
  PixelGrid grid(400, 300);
  grid.Fill({300, 50, 303, 53});
  for (const std::int16_t angle : {-200, 120}) {
    for (int turns = 0; turns < 4; ++turns) {
      // The two bits of `turns` put the last two values on either side of 100, giving four
      // combinations.
      const tag_SKEW skew{angle, angle, 100, ToCoordinate(turns & 1 ? 50 : 150),
                          ToCoordinate(turns & 2 ? 50 : 150)};
      const ScopedImage result = Straightened(grid, angle, angle);
      OrientBySkew(result.Handle(), &skew);
      tag_MARGINS margins;
      // Margins are taken after orienting, because that step can move the mark the rectangle is
      // built around.
      ComputeMargins(*result, margins);
      const tag_RECT around =
          MakeRect(margins.left - 20, margins.top - 20, margins.left + 24, margins.top + 24);
      const tag_RECT box = MapDeskewedRect(400, 300, result->width, result->height, skew, around);
      // The spare columns and rows of a rotation put its centre a little off.
      EXPECT_NEAR((box.left + box.right) / 2, 302, 11) << angle << ", " << turns;
      EXPECT_NEAR((box.top + box.bottom) / 2, 52, 11) << angle << ", " << turns;
      // The box must enclose a tilted rectangle, so it has to be clearly larger than the one
      // passed in.
      EXPECT_GT(std::min(box.Width(), box.Height()), around.Width() + 4);
    }
  }
}

TEST_F(KitDeskew, RoundTakesNegativeFractionsDownAndLeavesTheLibrarysAlone) {
  EXPECT_EQ(Ostrem::round(2.5), 3);
  EXPECT_EQ(Ostrem::round(2.3), 2);
  EXPECT_EQ(Ostrem::round(-2.3), -3);
  // The volatile value keeps the compiler from working out the result itself, so the library
  // function is really called.
  const volatile double unknownToTheCompiler = -2.3;
  EXPECT_EQ(std::round(unknownToTheCompiler), -2);
}

TEST_F(KitDeskew, ARowBecomesAByteMask) {
  const auto page = Picture({"#.##"});
  // The sevens show that old contents are overwritten, including the fifth entry, which lies
  // beyond the four pixels and becomes 0.
  std::vector<std::uint8_t> mask(5, 7);
  EXPECT_EQ(RowToByteMask(*page, 0, mask), 3);
  EXPECT_THAT(mask, testing::ElementsAre(1, 0, 1, 1, 0));
  // Row 1 does not exist in this picture; the mask is still cleared.
  EXPECT_EQ(RowRunsToByteMask(*page, 1, mask), 0);
  EXPECT_THAT(mask, testing::Each(0));
}

}  // namespace
}  // namespace TavIpTest
