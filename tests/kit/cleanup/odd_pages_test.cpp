/*
 * Runs the kit's cleaning calls over small generated pages with extreme or missing parameters,
 * under an empty profile and then under one with odd values. The test builds the grids and
 * ExpectEveryCleanerCopes gives every call a fresh picture of its grid, so that no result feeds
 * into the next. The cleaners may only turn black pixels white; line correction is held to a
 * non-negative result alone.
 */
#include <tavip/kit/api/kit.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using CleanupOfOddPages = KitTest;

void ExpectEveryCleanerCopes(const PixelGrid& grid) {
  SCOPED_TRACE(testing::Message() << grid.Width() << " x " << grid.Height());
  const auto expectOnlyWhitening = [&](auto clean) {
    const ScopedImage page = Picture(grid);
    EXPECT_GE(clean(page.Handle()), 0);
    const PixelGrid after(page);
    // The expected grid is black only where the page was black both before and after, so a pixel
    // that a cleaner turns from white to black is missing from it and the match fails.
    EXPECT_THAT(
        PixelGrid::Where(grid.Width(), grid.Height(),
                         [&](int x, int y) { return after.IsBlack(x, y) && grid.IsBlack(x, y); }),
        LooksLike(after));
  };
  const tag_NOISE specks{3, 3, 9, 2};
  const tag_EDGES zones{1, 1e300, 1e-9, -1};
  const tag_HOLES sizes{.maxSize = INT32_MAX};
  const tag_RECT shallow{1, 1, 1, 1};
  expectOnlyWhitening([&](int page) { return ZRM_CleanNoise(page, &specks); });
  expectOnlyWhitening([&](int page) { return ZRM_CleanBordersEx(page, nullptr, nullptr, false); });
  expectOnlyWhitening([&](int page) { return ZRM_CleanBordersEx(page, &shallow, nullptr, false); });
  expectOnlyWhitening(
      [&](int page) { return ZRM_RemovePunchHolesEx(page, &zones, &sizes, nullptr); });
  expectOnlyWhitening([](int page) { return ZRM_RemoveHalftone(page, nullptr); });

  for (const std::int16_t straight : {0, 1}) {
    const tag_LINES anything{0, INT16_MAX, -1, -1, straight};
    for (const int mode : {kLinesRedraw, kLinesRebuildForm}) {
      EXPECT_GE(ZRM_CorrectLines(Picture(grid).Handle(), mode, &anything, &anything), 0);
    }
  }
}

TEST_F(CleanupOfOddPages, TinyBlackAndNoisyPagesGiveAResult) {
  const ScopedSettingsFolder settings;
  // The seed runs on across the profiles: 6 widths, 5 heights and 3 grids use up seeds 1 to 90
  // under the first, and the second gets new pages from 91 to 180.
  unsigned seed = 0;
  for (const char* profile : {"",
                              "[Quillmark]\nOriginalBorderRemoval=0\n"
                              "BorderRemovalRemovePeaks=1\nMinAvrInterval=-1\n"}) {
    settings.Write("win.ini", profile);
    for (const int width : {1, 2, 9, 17, 31, 131}) {
      for (const int height : {1, 2, 9, 17, 70}) {
        ExpectEveryCleanerCopes(RandomGrid(width, height, ++seed, 1.0));
        ExpectEveryCleanerCopes(RandomGrid(width, height, ++seed));
        ExpectEveryCleanerCopes(RandomGrid(width, height, ++seed, 0.4, 60));
      }
    }
  }
}

}  // namespace
}  // namespace Ostrem
