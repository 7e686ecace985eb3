/*
 * Counts the levels of a page whose colours follow from their coordinates and checks the
 * histograms of CountLevels and CountChannels against the size of the walked area. RedLevels is
 * the callback that turns pixels into levels for the former, so its histogram must equal the first
 * channel of the latter.
 */
#include <numeric>
#include <optional>

#include <tavip/analysis/common/histogram.h>

#include "support/pages.h"

namespace TavIpLib {
namespace {

using namespace Tavrenna;
using namespace TavIpTest;
using Histograms = PageTest;

// The highest red is 36 x 6 = 216, so no two columns share a level; a width above 43 would pass
// 255.
constexpr int kWidth = 37;
constexpr int kHeight = 50;

// Red rises by 6 a column, so a red level names its column.
Color ColourAt(int x, int y) {
  return Color::FromRgb(x * 6, y * 5, (x + y) % 256);
}

void RedLevels(const std::uint8_t* rgb, std::size_t count, std::uint8_t* levels) {
  // Pixels arrive as packed triplets, and red comes first in each.
  for (std::size_t i = 0; i < count; ++i) levels[i] = rgb[i * kRgbChannels];
}

std::int64_t Sum(const Histogram& histogram) {
  return std::accumulate(histogram.begin(), histogram.end(), std::int64_t{0});
}

// The walks go in strips of 7 rows, the last of them shorter.
TEST_F(Histograms, CountEachPixelOfTheWalkedAreaOnceAndReturnHowManyThereWere) {
  const PagePtr page = MakePage(ColorFormat::Rgb, kWidth, kHeight, ColourAt);
  const struct {
    // Right and bottom are exclusive, and an area reaching over the page is cut to it: {30, 45,
    // 99, 99} leaves 7 columns by 5 rows, 35 pixels.
    std::optional<TavmRect> area;
    TavmRect counted;
  } cases[] = {{std::nullopt, {0, 0, kWidth, kHeight}},
               {TavmRect{3, 4, 20, 30}, {3, 4, 20, 30}},
               {TavmRect{30, 45, 99, 99}, {30, 45, kWidth, kHeight}}};
  for (const auto& [area, counted] : cases) {
    const StripWalk walk{.area = area, .rowsPerStrip = 7};
    const std::int64_t rows = counted.bottom - counted.top;
    const std::int64_t pixels = (counted.right - counted.left) * rows;
    Histogram red{};
    ChannelHistograms channels{};
    EXPECT_EQ(CountLevels(HandleOf(*page), walk, RedLevels, red), pixels) << counted.left;
    EXPECT_EQ(CountChannels(HandleOf(*page), walk, channels), pixels) << counted.left;
    for (const Histogram& channel : channels) EXPECT_EQ(Sum(channel), pixels) << counted.left;
    EXPECT_EQ(channels[0], red) << counted.left;
    for (int x = counted.left; x < counted.right; ++x) EXPECT_EQ(red[x * 6], rows) << x;
    // Together with the check of each column's level, this total shows that no other level was
    // counted.
    EXPECT_EQ(Sum(red), pixels) << counted.left;
  }
}

TEST_F(Histograms, AWalkThatBeginsBeyondThePageCountsNothing) {
  const PagePtr page = MakePage(ColorFormat::Rgb, kWidth, kHeight, ColourAt);
  // Both areas start exactly at the page's edge, the first position outside it. That gives -1, not
  // 0, and leaves the histograms empty.
  for (const TavmRect area : {TavmRect{kWidth, 0, kWidth + 5, 10}, {0, kHeight, 10, kHeight + 1}}) {
    Histogram levels{};
    ChannelHistograms channels{};
    EXPECT_EQ(CountLevels(HandleOf(*page), {.area = area}, RedLevels, levels), -1);
    EXPECT_EQ(CountChannels(HandleOf(*page), {.area = area}, channels), -1);
    EXPECT_EQ(Sum(levels) + Sum(channels[0]), 0);
  }
}

}  // namespace
}  // namespace TavIpLib
