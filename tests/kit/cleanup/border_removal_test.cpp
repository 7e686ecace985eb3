/*
 * Draws black bands and marks on white grids, runs the border cleaner over them and compares the
 * page with the grid expected. The fixture's Clean does the shared work: it turns a grid into an
 * image, calls the cleaner and returns the resulting pixels, leaving the return code, the edges
 * and the detail per side in members. Those members describe the latest call, so a test must read
 * them before it cleans again. The last test works on bare profiles, without the fixture.
 */
#include <tavip/kit/api/cleanup.h>
#include <tavip/kit/cleanup/borders/border_profile.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using testing::Each;
using testing::ElementsAre;

class BorderRemovalTest : public KitTest {
 protected:
  ~BorderRemovalTest() override { FreeBorders(m_detail); }

  // The page after cleaning.
  PixelGrid Clean(const PixelGrid& dirty, const tag_RECT& maxDepth = {}, bool invertCheck = false) {
    const ScopedImage page = Picture(dirty);
    // The call below overwrites the pointer, so the detail of an earlier Clean has to be released
    // first; the destructor releases the last one.
    FreeBorders(m_detail);
    m_result = BorderRemovalEx(page.Handle(), &maxDepth, &m_edges, invertCheck, &m_detail);
    return page;
  }

  ScopedSettingsFolder m_settings;
  ZrmResult m_result = 0;
  tagRECT m_edges;
  tag_BORDERS* m_detail = nullptr;
};

// Rectangles include their last row and column, hence the - 1 and + 1. A band of 0 gives a
// rectangle that ends before it starts, such as columns 0 to -1, and must draw nothing.
PixelGrid WithBands(PixelGrid page, const tag_MARGINS& bands) {
  const int right = page.Width() - 1;
  const int bottom = page.Height() - 1;
  page.Fill(MakeRect(0, 0, bands.left - 1, bottom));
  page.Fill(MakeRect(0, 0, right, bands.top - 1));
  page.Fill(MakeRect(right - bands.right + 1, 0, right, bottom));
  page.Fill(MakeRect(0, bottom - bands.bottom + 1, right, bottom));
  return page;
}

PixelGrid PageWithMark(int width, int height) {
  PixelGrid page(width, height);
  page.Fill(MakeRect(width / 2 - 4, height / 2 - 4, width / 2 + 4, height / 2 + 4));
  return page;
}

TEST_F(BorderRemovalTest, MeasuresAndWhitensEverySide) {
  const PixelGrid clean = PageWithMark(603, 501);
  EXPECT_THAT(Clean(WithBands(clean, {20, 13, 22, 27})), LooksLike(clean));
  EXPECT_EQ(m_result, 1);
  // The sides count differently: a left band of 20 columns gives 19, its last black column, while
  // a right band of 22 gives 580, the last column before the band.
  EXPECT_EQ(m_edges, (tagRECT{19, 12, 602 - 22, 500 - 27}));
  EXPECT_EQ(m_detail->left.profile.size(), 501u);
  EXPECT_EQ(m_detail->bottom.profile.size(), 603u);
  for (const auto& [side, reach] :
       {std::pair{Side::kLeft, 19}, {Side::kTop, 12}, {Side::kRight, 22}, {Side::kBottom, 27}}) {
    EXPECT_TRUE(Edge(*m_detail, side).found);
    EXPECT_EQ(Edge(*m_detail, side).width, reach);
    EXPECT_EQ(Edge(*m_detail, side).profile[250], reach);
  }
}

TEST_F(BorderRemovalTest, ARightBorderGoesWhateverTheRowPadding) {
  // Sixteen successive widths leave every possible remainder of pixels in a 16-bit unit at the
  // row's end.
  for (int width = 161; width <= 176; ++width) {
    const PixelGrid clean = PageWithMark(width, 100);
    EXPECT_THAT(Clean(WithBands(clean, {.right = 22})), LooksLike(clean)) << width;
  }
}

TEST_F(BorderRemovalTest, WithoutABorderOnlyTheOutermostSpecksGo) {
  PixelGrid clean = PageWithMark(200, 300);
  clean.Fill({9, 50, 11, 52});  // reaches out of the strip
  clean.Set(12, 20);
  PixelGrid dirty = clean;
  dirty.Fill({3, 100, 6, 103});
  dirty.Fill({0, 200, 2, 240});  // a sliver
  dirty.Set(100, 295);
  EXPECT_THAT(Clean(dirty), LooksLike(clean));
  EXPECT_EQ(m_edges, tagRECT{});
  EXPECT_THAT(m_detail->left.profile, Each(0));
  Clean(clean);
  EXPECT_EQ(m_result, 0);
}

TEST_F(BorderRemovalTest, StopsAtTheMaximumDepth) {
  const PixelGrid page =
      Clean(WithBands(PixelGrid(400, 100), {.left = 60, .right = 60}), {.left = 30, .right = 30});
  // The left band covers columns 0 to 59. With a depth of 30, column 34 is still whitened and 35
  // is not, although the edge is reported as 30.
  EXPECT_FALSE(page.IsBlack(34, 50) || page.IsBlack(370, 50));
  EXPECT_TRUE(page.IsBlack(35, 50) && page.IsBlack(369, 50));
  EXPECT_EQ(m_edges.left, 30);
  EXPECT_EQ(m_edges.right, 371);
}

TEST_F(BorderRemovalTest, TheInvertCheckSparesADarkPage) {
  // Bands of 150 on both sides blacken 300 of the 400 columns.
  const PixelGrid dark = WithBands(PixelGrid(400, 100), {.left = 150, .right = 150});
  EXPECT_THAT(Clean(dark, {}, true), LooksLike(dark));
  EXPECT_EQ(m_result, 0);
  EXPECT_EQ(Clean(dark).CountBlack(), 0);
}

TEST_F(BorderRemovalTest, PrintInsideTheStripIsNotTakenForBorder) {
  PixelGrid dirty = WithBands(PixelGrid(600, 300), {.left = 96});
  dirty.Fill({108, 100, 113, 120});
  const PixelGrid page = Clean(dirty);
  EXPECT_TRUE(page.IsBlack(110, 101) && page.IsBlack(110, 120));
  // The print has 21 rows of 6 pixels, 126 in all; row 100 is lost and 120 pixels remain.
  EXPECT_EQ(page.CountBlack(), 6 * 20);  // The first row only gives the print away.
}

TEST_F(BorderRemovalTest, AVeryWideSolidBandIsCutOffAndTheContentReported) {
  const PixelGrid clean = PageWithMark(1000, 600);
  EXPECT_THAT(Clean(WithBands(clean, {300, 20, 0, 0})), LooksLike(clean));
  EXPECT_EQ(m_result, 1);
  // On this path the edges are those of the content: left is 300, the first column after the band,
  // while the detail still gives 299.
  EXPECT_EQ(m_edges, (tagRECT{300, 20, 999, 599}));
  EXPECT_EQ(m_detail->left.width, 299);
}

TEST_F(BorderRemovalTest, TheNeighbourOfAVeryWideBorderGetsASecondPass) {
  PixelGrid clean = PageWithMark(1200, 600);
  clean.Fill({800, 100, 810, 110});
  PixelGrid dirty = WithBands(clean, {400, 20, 0, 0});
  dirty.Set(5, 300, false);  // so that the band is not solid
  EXPECT_THAT(Clean(dirty), LooksLike(clean));
  // The top band is gone from the page, yet the detail does not report it as found.
  EXPECT_FALSE(m_detail->top.found);
  EXPECT_EQ(m_edges.left, 399);
}

TEST_F(BorderRemovalTest, TheProfileChoosesTightStripsAndTheThreshold) {
  const PixelGrid dirty = WithBands(PixelGrid(400, 100), {.left = 50, .right = 50});
  Clean(dirty);
  EXPECT_EQ(m_detail->left.strip.right, 70);
  EXPECT_EQ(m_detail->right.strip.left, 328);

  // The settings take effect on the next call, so one test can compare several of them on the same
  // page.
  m_settings.Write("win.ini", "[Quillmark]\nOriginalBorderRemoval=0\n");
  EXPECT_EQ(Clean(dirty).CountBlack(), 0);
  EXPECT_EQ(m_detail->left.strip.right, 49);
  EXPECT_EQ(m_detail->right.strip.left, 343);

  m_settings.Write("win.ini", "[Quillmark]\nMinAvrInterval=400\n");
  EXPECT_THAT(Clean(dirty), LooksLike(dirty));
}

TEST_F(BorderRemovalTest, ACancelledCallStillHandsOutItsDetail) {
  const PixelGrid dirty = WithBands(PixelGrid(100, 100), {.left = 12});
  const ProgressLog log(3);
  EXPECT_THAT(Clean(dirty), LooksLike(dirty));
  EXPECT_EQ(m_result, kErrCancelled);
  EXPECT_EQ(m_detail->left.width, 11);
}

TEST(BorderProfile, PeaksAreFlattenedAndDipsFilled) {
  std::vector<std::int16_t> peaks{5, 30, 50, 30, 8, 18, 40, 40};
  FlattenProfilePeaks(peaks, 10);
  // With a limit of 10, the step from 8 to 18 is still allowed, but those from 5 to 30 and from 18
  // to 40 start peaks. The last peak is zeroed although the profile ends before coming down.
  EXPECT_THAT(peaks, ElementsAre(5, 0, 0, 0, 8, 18, 0, 0));

  std::vector<std::int16_t> dip(30, 20);
  dip[15] = 0;
  EXPECT_EQ(ProfileBorderWidth(dip), 16);
  EXPECT_EQ(dip[10], 20);
}

}  // namespace
}  // namespace Ostrem
