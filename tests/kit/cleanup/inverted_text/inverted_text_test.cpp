/*
 * Draws white letters in black boxes and checks that such boxes turn into black text on white,
 * while similar black areas and ordinary text are left alone. Write and PageWithBox build both the
 * input and, with the colours exchanged, the expected page. The last test exercises the region
 * list by itself.
 */
#include <tavip/kit/api/kit.h>
#include <tavip/kit/cleanup/inverted_text/region_list.h>

#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using InvertedText = KitTest;

constexpr tag_INVERTTEXT kParams{.minWidth = 100, .minHeight = 40};

// Letters like an O, of 76 pixels each.
void Write(PixelGrid& page, int left, int top, int letters, bool black) {
  for (int x = left; x < left + 20 * letters; x += 20) {
    page.Fill(MakeRect(x, top, x + 9, top + 12), black);
    // The inside takes the opposite colour, which turns the block into a ring: 10 * 13 - 6 * 9 =
    // 76 pixels.
    page.Fill(MakeRect(x + 2, top + 2, x + 7, top + 10), !black);
  }
}

PixelGrid PageWithBox(const tag_RECT& box, int letters) {
  PixelGrid page(301, 200);
  page.Fill(box);
  Write(page, box.left + 10, box.top + 10, letters, false);
  Write(page, 20, 170, 9, true);
  return page;
}

TEST_F(InvertedText, BecomesBlackOnWhiteAndOtherTextStays) {
  // The second box touches three page edges and spans the full 301 columns, so inverting it could
  // spill into the row padding.
  for (const tag_RECT box : {tag_RECT{53, 41, 250, 130}, tag_RECT{0, 0, 300, 90}}) {
    const auto page = Picture(PageWithBox(box, 3));
    PixelGrid expected(301, 200);
    Write(expected, box.left + 10, box.top + 10, 3, true);
    Write(expected, 20, 170, 9, true);
    EXPECT_EQ(InvertText(page.Handle(), &kParams), 1);
    EXPECT_THAT(page, LooksLike(expected));
    EXPECT_TRUE(HasWhitePadding(*page));
  }
}

TEST_F(InvertedText, IsNotSeenInOtherBlackAreas) {
  PixelGrid frame = PageWithBox({10, 10, 290, 160}, 0);
  frame.Fill({34, 30, 280, 150}, false);
  PixelGrid picture = PageWithBox({10, 10, 290, 160}, 0);
  for (int y = 14; y < 158; y += 5) picture.Fill(MakeRect(60, y, 280, y), false);

  for (const PixelGrid& before : {PageWithBox({50, 40, 250, 130}, 1),  // too little white
                                  PageWithBox({48, 40, 140, 130}, 3),  // too narrow
                                  frame, picture, PixelGrid(1, 1)}) {
    const auto page = Picture(before);
    EXPECT_EQ(InvertText(page.Handle(), &kParams), 0);
    EXPECT_THAT(page, LooksLike(before));
  }
}

TEST_F(InvertedText, CanBeCancelledAtEveryStep) {
  for (int cancelAt = 1; cancelAt <= 6; ++cancelAt) {
    const auto page = Picture(PageWithBox({50, 40, 250, 130}, 3));
    const ProgressLog log(cancelAt);
    EXPECT_EQ(InvertText(page.Handle(), &kParams), kErrCancelled);
    // Only the page itself may remain after a cancelled call.
    EXPECT_EQ(CountImages(), 1);
  }
}

TEST(RegionList, HandsOutContainersBeforeWhatTheyContain) {
  RegionList regions;
  AppendRegion(regions, {4, 4, 6, 6});
  AppendRegion(regions, {1, 2, 8, 8});  // too near the edge of the last one to be inside it
  AppendRegion(regions, {0, 0, 20, 20});
  LinkRegions(regions);
  std::vector<int> lefts;
  while (const auto object = PopOuterRegion(regions)) lefts.push_back(object->left);
  // The region appended first comes last because the large one holds it. The one starting at
  // column 1 is independent, so it keeps its place ahead of the large one.
  EXPECT_THAT(lefts, testing::ElementsAre(1, 0, 4));
}

}  // namespace
}  // namespace TavIpTest
