/*
 * Draws text pages inside dark bands of known widths and checks that the black overscan filter
 * reports those widths, then crops the bands off or paints them white. Scan lays the bands over a
 * drawn page, and MarginsOf reads the four reported depths back in the order of kMargins. Most
 * tests repeat the same page as black and white, grey and colour, since the result must not depend
 * on the form. The last test leaves out the search and hands made-up border depths straight to the
 * painting step.
 */
#include <tavip/analysis/overscan/black_overscan_removal.h>
#include <tavip/analysis/overscan/border_painter.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using enum BlackOverscanRemoval::FilterMode;
using testing::ElementsAre;
using Overscan = FilterTest;

// The text keeps 130 pixels from the edge, well clear of the widest band of 56, so no band covers
// a letter.
constexpr TextPageLayout kLayout{.width = 700, .height = 600, .margin = 130};
constexpr int kLeft = 40, kTop = 24, kRight = 56, kBottom = 32;
// The near sides report their last black pixel, and the far sides the pixel before their first.
constexpr int kMargins[] = {kLeft - 1, kTop - 1, kRight + 1, kBottom + 1};
const ColorFormat kFormats[] = {ColorFormat::BlackWhite0, ColorFormat::Gray8White1,
                                ColorFormat::Rgb};

// The page inside the bands, and its first and last columns and rows in a grey too light to be
// taken for a band: a crop that is one pixel off either keeps dark grey or loses that grey.
constexpr int kPageWidth = kLayout.width - kLeft - kRight;
// With the bands of 40 and 56 across and 24 and 32 down, the page inside measures 604 by 544.
constexpr int kPageHeight = kLayout.height - kTop - kBottom;
constexpr std::uint8_t kPageEdge = 200;

GreyPixels FramedTextPage() {
  GreyPixels pixels = DrawTextPage(kLayout);
  pixels.Fill(kLeft, kTop, kPageWidth, 1, kPageEdge);
  pixels.Fill(kLeft, kTop + kPageHeight - 1, kPageWidth, 1, kPageEdge);
  pixels.Fill(kLeft, kTop, 1, kPageHeight, kPageEdge);
  pixels.Fill(kLeft + kPageWidth - 1, kTop, 1, kPageHeight, kPageEdge);
  return pixels;
}

// The page inside bands of dark grey.
PagePtr Scan(ColorFormat format, GreyPixels pixels = DrawTextPage(kLayout)) {
  // The pixels are a copy of the caller's, so one framed page can be scanned in several formats.
  // The bands overlap in the corners, which does no harm as they share one grey.
  constexpr int kDarkGrey = 35;
  pixels.Fill(0, 0, kLeft, pixels.height, kDarkGrey);
  pixels.Fill(0, 0, pixels.width, kTop, kDarkGrey);
  pixels.Fill(pixels.width - kRight, 0, kRight, pixels.height, kDarkGrey);
  pixels.Fill(0, pixels.height - kBottom, pixels.width, kBottom, kDarkGrey);
  return MakePage(format, pixels);
}

std::vector<int> MarginsOf(const FilterRun& run) {
  std::vector<int> margins;
  // The order must stay that of kMargins. The loop variable is a std::string because two character
  // pointers cannot be added to form the name of the result.
  for (const std::string side : {"Left", "Top", "Right", "Bottom"}) {
    margins.push_back(run.result.Get<int>("OverscanBorder" + side));
  }
  return margins;
}

TEST_F(Overscan, IsCroppedToExactlyThePageInsideTheBandsAlikeFromEveryForm) {
  const GreyPixels framed = FramedTextPage();
  for (const ColorFormat format : kFormats) {
    SCOPED_TRACE(format.ToString());
    const FilterRun run = RunFilter(BlackOverscanRemoval(), *Scan(format, framed));
    EXPECT_THAT(MarginsOf(run), testing::ElementsAreArray(kMargins));
    EXPECT_EQ(run.page->GetColorFormat(), format);
    // Pixel 0, 0 of the crop is pixel 40, 24 of the scan. The expected page goes through the same
    // conversion to the format as the scan did, so black and white pages compare equal too.
    EXPECT_TRUE(SamePixels(*run.page, *MakePage(format, kPageWidth, kPageHeight, [&](int x, int y) {
      return Grey(framed.At(x + kLeft, y + kTop));
    })));
  }
}

TEST_F(Overscan, IsClearedAlikeFromBitonalGreyAndColourPages) {
  BlackOverscanRemoval filter;
  filter.SetMode(ClearBlackOverscan);
  for (const ColorFormat format : kFormats) {
    SCOPED_TRACE(format.ToString());
    const FilterRun run = RunFilter(filter, *Scan(format));
    EXPECT_THAT(MarginsOf(run), testing::ElementsAreArray(kMargins));
    EXPECT_EQ(run.page->GetColorFormat(), format);
    // Clearing keeps the full 700 by 600 and leaves white where the bands were, which is the text
    // page as first drawn.
    EXPECT_TRUE(SamePixels(*run.page, *MakeTextPage(format, kLayout)));
  }
  EXPECT_EQ(RunFilter(filter, *Scan(ColorFormat::Palette8)).page->GetColorFormat(),
            ColorFormat::Rgb);
}

TEST_F(Overscan, IsNotFoundOnACleanPageOrANegative) {
  for (const ColorFormat format : kFormats) {
    // The second page is black all over. With the inversion check on, as it is by default, it
    // counts as a negative and not as one large band.
    for (const PagePtr& page :
         {MakeTextPage(format, kLayout), MakePage(format, 300, 300, Color::Black)}) {
      const FilterRun run = RunFilter(BlackOverscanRemoval(), *page);
      EXPECT_EQ(run.page, nullptr);
      EXPECT_THAT(MarginsOf(run), ElementsAre(0, 0, 0, 0));
    }
  }
}

TEST_F(Overscan, IsOnlyWhatIsDarkerThanTheLevelOfItsPagesForm) {
  // Grey pages are searched at a brightness of 70 and colour ones at 97, where one level divides
  // black from white at 95 and at 50.
  const struct {
    ColorFormat format;
    int band;
    // The band covers the columns 0 to 19, so 19 is its last black pixel; 0 means that no band was
    // found. Each pair of cases sits directly on both sides of a level.
    int left;
  } cases[] = {{ColorFormat::Gray8White1, 94, 19}, {ColorFormat::Gray8White1, 95, 0},
               {ColorFormat::Rgb, 49, 19},         {ColorFormat::Rgb, 50, 0},
               {ColorFormat::Bgr, 49, 19},         {ColorFormat::Bgr, 50, 0}};
  for (const auto& [format, band, left] : cases) {
    const PagePtr page =
        MakePage(format, 200, 200, [&](int x, int) { return Grey(x < 20 ? band : 255); });
    EXPECT_EQ(MarginsOf(RunFilter(BlackOverscanRemoval(), *page))[0], left)
        << format.ToString() << ", band " << band;
  }
}

TEST_F(Overscan, IsFollowedNoDeeperThanItsSideAllows) {
  BlackOverscanRemoval filter;
  filter.SetMaxProcessingRight(TavIpDistance("0.1 in"));
  // The right band is 56 wide but is followed for 30 pixels at most, which is reported as 29. The
  // other three sides keep their full depths.
  EXPECT_THAT(MarginsOf(RunFilter(filter, *Scan(ColorFormat::Rgb))),
              ElementsAre(kLeft - 1, kTop - 1, 29, kBottom + 1));

  // At 300 dpi across and 150 down, 0.1 inch is 30 pixels across and 15 down.
  using Filter = BlackOverscanRemoval;
  // When the limit cuts a band short, the near sides report the limit itself, 30 and 15, and the
  // far sides one less, 29 and 14. That is the reverse of a band followed to its end, where the
  // near sides are one short and the far sides one over.
  const std::pair<void (Filter::*)(TavIpDistance), std::vector<int>> sides[] = {
      {&Filter::SetMaxProcessingLeft, {30, kTop - 1, kRight + 1, kBottom + 1}},
      {&Filter::SetMaxProcessingTop, {kLeft - 1, 15, kRight + 1, kBottom + 1}},
      {&Filter::SetMaxProcessingRight, {kLeft - 1, kTop - 1, 29, kBottom + 1}},
      {&Filter::SetMaxProcessingBottom, {kLeft - 1, kTop - 1, kRight + 1, 14}}};
  for (const auto& [set, margins] : sides) {
    for (const ColorFormat format : kFormats) {
      // A new filter for each run, or the limits of the sides already tried would still be in
      // force.
      Filter limited;
      (limited.*set)(TavIpDistance("0.1 in"));
      const PagePtr page = Scan(format);
      // Unequal resolutions show which one a side uses: were they swapped, the left side would
      // stop at 15 and the top would reach its full 23.
      page->SetResolution(300, 150);
      EXPECT_EQ(MarginsOf(RunFilter(limited, *page)), margins) << format.ToString();
    }
  }
}

TEST_F(Overscan, IsFoundOnANegativeOnlyWithoutTheInversionCheck) {
  BlackOverscanRemoval unchecked;
  unchecked.SetDoInvertCheck(false);
  for (const ColorFormat format : kFormats) {
    const PagePtr negative = MakePage(format, 300, 300, Color::Black);
    EXPECT_THAT(MarginsOf(RunFilter(BlackOverscanRemoval(), *negative)), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(MarginsOf(RunFilter(unchecked, *negative)), ElementsAre(14, 14, 9, 9));
    // Without the check, a page with real bands still gives the same margins.
    EXPECT_THAT(MarginsOf(RunFilter(unchecked, *Scan(format))),
                testing::ElementsAreArray(kMargins));
  }
}

TEST_F(Overscan, IsPaintedTwoPixelsDeeperAndOnlyWhereASideHasADepth) {
  // A depth d clears d + 3 pixels from the left and d + 2 from the right. In the second row below,
  // depths of 1 clear four and three of the nine pixels and leave two black. The fourth row has no
  // left depth and keeps its left end, the depth of 32'767 clears its whole row and no more, and
  // the last row has no depth at all.
  const auto painted = [](const TavIpLib::CBorderParams& borders) {
    const PagePtr black = MakePage(ColorFormat::Rgb, 9, 6, Color::Black);
    return PictureOf(TavImage(TavIpLib::CBlackOverscanRemoval::Run(HandleOf(*black), borders)));
  };
  // clang-format off
  EXPECT_EQ(painted({.left = {{0, 1, 0}}, .right = {{0, 1, 0, 0, 32'767}}}),
            (PagePicture{"...####..",
                         "....##...",
                         "...####..",
                         "#######..",
                         ".........",
                         "#########"}));
  // Top and bottom follow the same rule down the columns: the depth 1 in the second column clears
  // four rows from the top. A bottom depth of -2 comes to no pixels, so the two lowest rows of
  // that column stay black.
  EXPECT_EQ(painted({.top = {{0, 1}}, .bottom = {{0, -2, 1, 0}}}),
            (PagePicture{"..#######",
                         "..#######",
                         "..#######",
                         "#..######",
                         ".#..#####",
                         ".#..#####"}));
  // clang-format on
}

}  // namespace
}  // namespace Tavrenna::TavIp
