/*
 * Runs the bitonal dilation, erosion, smoothing and skeleton filters on small pictures in which #
 * is black, and compares the outcome pixel by pixel. The filters with settings of interest go
 * through XML before they run, so a setting lost in saving shows up as a wrong picture. A last
 * test creates the filters by name and tries them on extreme page sizes.
 */
#include <tavip/tavip.h>

#include "support/filters.h"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;
using MorphologyFilters = FilterTest;

template <typename Filter>
PagePicture After(const Filter& filter, const PagePicture& before) {
  // The page of the run is dereferenced unchecked, so this helper suits only filters that hand
  // back a page.
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, before);
  return PictureOf(*RunFilter(*ThroughXml(filter), *page).page);
}

TEST_F(MorphologyFilters, DilationAndErosionFollowTheirSettings) {
  const PagePicture dot = {"......", "..#...", "......"};
  const PagePicture cross = {"..#...", ".###..", "..#..."};
  // By default a dot grows by one pixel up, down, left and right but not diagonally, and erosion
  // undoes exactly that.
  EXPECT_EQ(After(BinaryDilation(), dot), cross);
  EXPECT_EQ(After(BinaryErosion(), cross), dot);

  BinaryDilation dilation;
  dilation.SetDirection(DilateDirection::Horizontal);
  dilation.SetAmount(2);
  // Two pixels each way from column 2 fill columns 0 to 4.
  EXPECT_EQ(After(dilation, dot), (PagePicture{"......", "#####.", "......"}));
  EXPECT_THROW(dilation.SetAmount(-1), ArgumentOutOfRangeException);
}

TEST_F(MorphologyFilters, SmoothingTrimsFirstUnlessToldOtherwise) {
  const PagePicture teeth = {".#.#.", "#####"};
  BinarySmoothing filter;
  // Trimming comes first and removes the two teeth, so no gap remains between them to fill.
  // Without it the gap at column 2 is filled and the teeth stay.
  EXPECT_EQ(After(filter, teeth), (PagePicture{".....", "#####"}));
  filter.SetMode(BinarySmoothingMode::None);
  EXPECT_EQ(After(filter, teeth), (PagePicture{".###.", "#####"}));
}

TEST_F(MorphologyFilters, TheSkeletonThinsABar) {
  const PagePicture thinned =
      After(BinarySkeleton(), {"#########", "#########", "#########", "........."});
  // Compares columns 2 to 6 only, which leaves open how far the ends of the bar shrink. The middle
  // row of the three must survive.
  EXPECT_EQ(thinned[0].substr(2, 5) + thinned[1].substr(2, 5) + thinned[2].substr(2, 5),
            ".....#####.....");
}

TEST_F(MorphologyFilters, TakeBlankBlackTinyAndVeryWidePages) {
  for (const char* name :
       {"BinaryDilation", "BinaryErosion", "BinarySkeleton", "BinarySmoothing"}) {
    for (const Color color : {Color::White, Color::Black}) {
      for (const auto& [width, height] : {std::pair(1, 1), {32767, 3}}) {
        const PagePtr page = MakePage(ColorFormat::BlackWhite0, width, height, color);
        const PagePtr after = RunFilter(*TavIpFilter::CreateFilter(name), *page).page;
        EXPECT_EQ(after->GetWidth(), width);
        // Looks at the middle of the last row, which touches the page's edge: a black page must
        // stay black there even under erosion.
        EXPECT_EQ(PixelAt(*after, width / 2, height - 1), color) << name;
      }
    }
  }
}

}  // namespace
}  // namespace TavIpTest
