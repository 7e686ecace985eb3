// The settings of the bitonal clean-up filters that belong to a direction or to a side, on pages
// whose two resolutions differ, or with zones that differ from side to side: a filter that took one
// direction or side for the other would change what these tests see.
#include <cmath>
#include <vector>

#include <tavip/tavip.h>

#include "support/filters.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using enum TavIpDistanceUnit;
using CleanupResolutions = FilterTest;

struct Box {
  int left, top, right, bottom;  // inclusive

  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

PagePtr PageOfBoxes(int width, int height, std::vector<Box> boxes, int xDpi, int yDpi) {
  PagePtr page = MakePage(ColorFormat::BlackWhite0, width, height, [&](int x, int y) {
    for (const Box& box : boxes) {
      if (box.Contains(x, y)) return Color::Black;
    }
    return Color::White;
  });
  page->SetResolution(xDpi, yDpi);
  return page;
}

// The page that a run left: the one that it passed in when nothing changed.
bool IsBlackAfter(const FilterRun& run, const TavImage& page, int x, int y) {
  return PixelAt(run.page ? *run.page : page, x, y) == Color::Black;
}

TEST_F(CleanupResolutions, NoiseRemovalMeasuresWidthsAcrossAndHeightsAndDistancesDown) {
  // At 200 x 800 dpi the defaults are 2 pixels across, 8 down, and a distance of 2 rows.
  const Box narrowAndTall{5, 5, 6, 12}, tooWide{15, 5, 17, 6}, tooTall{25, 5, 26, 13};
  const Box nearBlock{40, 27, 41, 28};  // two rows above the block
  const PagePtr page =
      PageOfBoxes(64, 64, {narrowAndTall, tooWide, tooTall, nearBlock, {30, 30, 59, 59}}, 200, 800);
  const FilterRun run = RunFilter(BinaryNoiseRemoval(), *page);
  EXPECT_FALSE(IsBlackAfter(run, *page, 5, 5));
  EXPECT_TRUE(IsBlackAfter(run, *page, 15, 5));
  EXPECT_TRUE(IsBlackAfter(run, *page, 25, 5));
  EXPECT_TRUE(IsBlackAfter(run, *page, 40, 28));
  EXPECT_FALSE(IsBlackAfter(run, *page, 40, 27));
}

TEST_F(CleanupResolutions, LineRemovalMeasuresEachDirectionAtItsOwnResolution) {
  // At 100 x 400 dpi half an inch is 50 pixels across and 200 down.
  const Box across{20, 20, 89, 22}, shortUpright{300, 100, 302, 249},
      longUpright{350, 100, 352, 319};
  const PagePtr page = PageOfBoxes(400, 400, {across, shortUpright, longUpright}, 100, 400);
  const FilterRun run = RunFilter(BinaryLineRemoval(), *page);
  EXPECT_FALSE(IsBlackAfter(run, *page, 50, 21));
  EXPECT_TRUE(IsBlackAfter(run, *page, 301, 200));
  EXPECT_FALSE(IsBlackAfter(run, *page, 351, 200));
}

TEST_F(CleanupResolutions, BorderRemovalTakesTheLeftDepthAcrossForEverySideWhenAskedTo) {
  // A band 40 rows deep on a 300 x 600 dpi page, where 0.05 inch is 15 pixels across and 30 down.
  const PagePtr page = PageOfBoxes(100, 200, {{0, 0, 99, 39}}, 300, 600);
  const TavIpDistance depth(0.05, Inches);
  BinaryBorderRemoval filter;
  filter.SetMaxProcessingTop(depth);
  EXPECT_EQ(RunFilter(filter, *page).result.Get<int>("RemovedBorderTop"), 30);
  filter.SetMaxProcessingTop({});
  filter.SetMaxProcessingLeft(depth);
  filter.SetSameValuesForAllSides(true);
  EXPECT_EQ(RunFilter(filter, *page).result.Get<int>("RemovedBorderTop"), 15);
}

TEST_F(CleanupResolutions, HoleRemovalSearchesEachZoneOnItsOwnSide) {
  struct Disc {
    int x, y;
  };
  const Disc left{90, 400}, right{510, 400}, top{300, 80}, bottom{300, 720};
  const std::vector discs{left, right, top, bottom};
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, 600, 800, [&](int x, int y) {
    for (const Disc& disc : discs) {
      if (std::hypot(x - disc.x, y - disc.y) < 35.5) return Color::Black;
    }
    return Color::White;
  });
  const struct {
    double left, right, top, bottom;
    int removed;  // the index of the disc
  } cases[] = {{0.25, 0, 0, 0, 0}, {0, 0.25, 0, 0, 1}, {0, 0, 0.2, 0, 2}, {0, 0, 0, 0.2, 3}};
  for (const auto& test : cases) {
    BinaryHoleRemoval filter;
    filter.SetLeft(test.left);
    filter.SetRight(test.right);
    filter.SetTop(test.top);
    filter.SetBottom(test.bottom);
    const FilterRun run = RunFilter(filter, *page);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(IsBlackAfter(run, *page, discs[i].x, discs[i].y), i != test.removed)
          << test.removed << " " << i;
    }
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
