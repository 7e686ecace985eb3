/*
 * Checks that BinaryInvert swaps black and white on a copy of the page, inside a region, outside
 * it or everywhere. InvertWhitePage runs the filter on a white page of 6 x 4 pixels, so in its
 * pictures # marks exactly what was inverted.
 */
#include <tavip/filters/bitonal/binary_invert.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using BinaryInvertFilter = FilterTest;
using enum TavIpRegionType;

PagePicture InvertWhitePage(const Rectangle& area, TavIpRegionType type) {
  BinaryInvert invert;
  invert.SetRegion(std::make_shared<TavIpRegion>(area, type));
  return PictureOf(
      *RunFilter(invert, *MakePage(ColorFormat::BlackWhite0, 6, 4, Color::White)).page);
}

TEST_F(BinaryInvertFilter, InvertsAPageOfAnyFormatAndLeavesTheCallersAlone) {
  // Nine columns carry a bitonal row over into a second byte.
  const PagePicture picture{"#..#.#..#", ".##......"};
  for (const ColorFormat format : AllColorFormats()) {
    const PagePtr page = MakePage(format, picture, 200);
    const PagePtr inverted = RunFilter(BinaryInvert(), *page).page;
    EXPECT_EQ(PictureOf(*inverted), (PagePicture{".##.#.##.", "#..######"})) << format.ToString();
    EXPECT_EQ(inverted->GetXResolution(), Rational(200));
    EXPECT_EQ(PictureOf(*page), picture);
  }
}

TEST_F(BinaryInvertFilter, ARegionReachesToItsFarEdgesInclusively) {
  // The far edges are x + width and y + height and belong to the region: 1 + 2 = 3 makes columns 1
  // to 3, three of them for a width of 2.
  EXPECT_EQ(InvertWhitePage({1, 1, 2, 1}, RegionOfInterest),
            (PagePicture{"......", ".###..", ".###..", "......"}));
  EXPECT_EQ(InvertWhitePage({1, 1, 2, 1}, ExcludeRegion),
            (PagePicture{"######", "#...##", "#...##", "######"}));
}

TEST_F(BinaryInvertFilter, AnExcludedAreaGoesBackWhereItWasTaken) {
  const PagePicture topLeftKept{"...###", "...###", "######", "######"};
  // Columns -3 to 2 and rows -1 to 1 are cut to the page, which leaves columns 0 to 2 of rows 0
  // and 1.
  EXPECT_EQ(InvertWhitePage({-3, -1, 5, 2}, ExcludeRegion), topLeftKept);
  // Negative sizes are turned round: from 2 back to 0 and from 1 back to 0, the same area.
  EXPECT_EQ(InvertWhitePage({2, 1, -2, -1}, ExcludeRegion), topLeftKept);
}

TEST_F(BinaryInvertFilter, ARegionOffThePageCountsAsNone) {
  for (const TavIpRegionType type : {RegionOfInterest, ExcludeRegion}) {
    // Even an excluded region is ignored here, so the whole page is inverted in both cases.
    EXPECT_EQ(InvertWhitePage({70'000, 0, 5, 5}, type), PagePicture(4, "######"));
  }
  EXPECT_THAT(
      [] {
        InvertWhitePage({0, 0, 2, 2}, TavIpRegionType{7});
      },
      FailsInFilter("BinaryInvert"));
}

TEST_F(BinaryInvertFilter, ACloneSharesTheRegionObject) {
  BinaryInvert invert;
  invert.SetRegion(std::make_shared<TavIpRegion>());
  // The pointers are equal, so a change made to the region through one filter shows in the other.
  EXPECT_EQ(invert.Clone()->GetRegion(), invert.GetRegion());
}

TEST_F(BinaryInvertFilter, FailsOnPagesThatTheKitCannotHold) {
  // 32767 is the largest side that works, and one pixel more in either direction fails.
  EXPECT_EQ(RunFilter(BinaryInvert(), *MakePage(ColorFormat::BlackWhite0, 32767, 1, Color::White))
                .page->GetWidth(),
            32767);
  for (const PagePtr& page : {MakePage(ColorFormat::BlackWhite0, 32768, 1, Color::White),
                              MakePage(ColorFormat::BlackWhite0, 1, 32768, Color::White),
                              MakeTruncatedPage(ColorFormat::BlackWhite0)}) {
    EXPECT_THAT([&] { RunFilter(BinaryInvert(), *page); }, FailsInFilter("BinaryInvert"));
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
