/*
 * Checks how BinaryScaling resizes bitonal pages and decides which reduced pixels are black. Page
 * draws a page with a black left half, so an exact comparison shows both the new size and where
 * the edge went. The later tests fix the rule for black, first on hand-drawn blocks and then on
 * whole pages with a known number of black pixels in each block.
 */
#include <tavip/tavip.h>

#include "support/filters.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;
using BinaryScalingFilter = FilterTest;

PagePtr Page(int width, int height, int dpi) {
  const auto leftHalfBlack = [&](int x, int) { return Grey(x < width / 2 ? 0 : 255); };
  return MakePage(ColorFormat::BlackWhite0, width, height, leftHalfBlack, dpi);
}

TEST_F(BinaryScalingFilter, FitsThePageIntoTheSizeAndKeepsItsProportionsAndResolution) {
  // The default size is 8.5 x 11 inches, 170 x 220 pixels at 20 dpi. Height allows a factor of 220
  // / 440 = 0.5 and width a little over 1; the smaller one wins and gives 80 x 220.
  const PagePtr scaled = RunFilter(*ThroughXml(BinaryScaling()), *Page(160, 440, 20)).page;
  EXPECT_TRUE(SamePixels(*scaled, *Page(80, 220, 20)));
  EXPECT_EQ(scaled->GetXResolution(), Rational(20));
  EXPECT_EQ(scaled->GetYResolution(), Rational(20));
}

TEST_F(BinaryScalingFilter, CopiesAPageThatHasTheSizeAlready) {
  const PagePtr page = Page(170, 220, 20);
  EXPECT_TRUE(SamePixels(*RunFilter(BinaryScaling(), *page).page, *page));
}

TEST_F(BinaryScalingFilter, AlignsTheLowerResolutionWithTheHigher) {
  const PagePtr page = Page(40, 30, 200);
  page->SetResolution(200, 100);
  BinaryScaling filter;
  filter.SetResolutionAlignment(true);
  const PagePtr scaled = RunFilter(filter, *page).page;
  // Only the rows are doubled, from 30 to 60. The default size plays no part, or the page would be
  // far larger.
  EXPECT_TRUE(SamePixels(*scaled, *Page(40, 60, 200)));
  EXPECT_EQ(scaled->GetYResolution(), Rational(200));
  EXPECT_EQ(scaled->GetXResolution(), Rational(200));
}

TEST_F(BinaryScalingFilter, RefusesSizesAndPercentagesThatWouldWrap) {
  BinaryScaling filter;
  const auto run = [&] { RunFilter(filter, *Page(2, 2, 300)); };
  // To reach 2550 pixels, 8.5 inches at 300 dpi, a page of 2 pixels needs 127,500 percent, which
  // 16 bits cannot hold.
  EXPECT_THAT(run, FailsInFilter("BinaryScaling"));
  filter.SetWidth(TavIpDistance("0.001 in"));
  // 0.001 inch is 0.3 of a pixel here.
  EXPECT_THAT(run, FailsInFilter("BinaryScaling"));
  filter.SetHeight(TavIpDistance("32768 pixels"));
  // The width is still too small, yet the height is what gets reported.
  EXPECT_THAT(run, testing::ThrowsMessage<TavFilterException>(
                       testing::HasSubstr("The image has a dimension greater than 32K pixels.")));
  EXPECT_THROW(filter.SetWidth(TavIpDistance()), ArgumentOutOfRangeException);
}

// Blocks with 0 to 4 black pixels of 4 at half size, and with 4 and 5 of 16 at a quarter.
TEST_F(BinaryScalingFilter, AReducedPixelIsBlackWhenMoreThanAQuarterOfItsBlockIs) {
  // At 20 dpi, 0.25 inch is 5 pixels, which makes blocks of 2 x 2, and 0.1 inch is 2 pixels, which
  // makes blocks of 4 x 4. Exactly a quarter, 1 of 4 or 4 of 16, stays white.
  const struct {
    PagePicture page;
    const char* width;
    PagePicture scaled;
  } cases[] = {
      {{"..#.#.####", ".....##.##"}, "0.25 in", {"..###"}},
      {{"########", "....#...", "........", "........"}, "0.1 in", {".#"}},
  };
  for (const auto& [picture, width, expected] : cases) {
    BinaryScaling filter;
    filter.SetWidth(TavIpDistance(width));
    EXPECT_EQ(PictureOf(*RunFilter(filter, *MakePage(ColorFormat::BlackWhite0, picture, 20)).page),
              expected)
        << width;
  }
}

// A page of blocks that each hold `blackInEach` black pixels, placed differently from block to
// block, and reduced to one pixel a block.
PagePtr ReducePageOfBlocks(int block, int blackInEach) {
  const int area = block * block;
  const PagePtr page =
      MakePage(ColorFormat::BlackWhite0, block * 150, block * 40, [&](int x, int y) {
        // The black run starts at another place in each block. With blocks of 4, the second block
        // of the top row has first = 3, so its black begins at the fourth pixel. Adding area keeps
        // the sum from going negative before the remainder is taken.
        const int first = (x / block * 3 + y / block * 5) % area;
        const int place = (y % block * block + x % block - first + area) % area;
        return Grey(place < blackInEach ? 0 : 255);
      });
  BinaryScaling filter;
  filter.SetWidth({150, TavIpDistanceUnit::Pixels});
  filter.SetHeight({40, TavIpDistanceUnit::Pixels});
  return RunFilter(filter, *page).page;
}

TEST_F(BinaryScalingFilter, AWholePageOfBlocksJustOverAQuarterBlackComesOutBlack) {
  for (const int block : {2, 4, 5, 10}) {
    // For blocks of 5 the division rounds 6.25 down to 6: 6 of 25 is still under a quarter and 7
    // is over it.
    const int quarter = block * block / 4;
    const PagePtr over = ReducePageOfBlocks(block, quarter + 1);
    EXPECT_EQ(std::tuple(over->GetWidth(), over->GetHeight()), std::tuple(150, 40)) << block;
    EXPECT_EQ(CountDarkPixels(*over), 150u * 40) << block;
    EXPECT_EQ(CountDarkPixels(*ReducePageOfBlocks(block, quarter)), 0u) << block;
  }
}

}  // namespace
}  // namespace TavIpTest
