/*
 * Checks the object iterator, which hands out the connected black shapes of an image or ROI one at
 * a time, against a slow flood fill and small drawn pages. Drain pulls objects until the result is
 * no longer 1, and reaching the end also frees the iterator's slot. In the main comparison the
 * page and a PixelGrid are erased in step, object by object, so the seed fill behind ModifyArea is
 * checked as well.
 */
#include <algorithm>
#include <vector>

#include <tavip/kit/api/kit.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using testing::ElementsAre;
using Objects = KitTest;

std::vector<tag_OBJECT> Drain(int iterator) {
  std::vector<tag_OBJECT> objects;
  // An error ends the loop just as the end of the page does, so it shows up as missing objects.
  for (tag_OBJECT object; GetNextObject(iterator, &object) == 1;) objects.push_back(object);
  return objects;
}

std::vector<tag_RECT> Boxes(int handle, const tag_OBJFILTER& filter = {}) {
  std::vector<tag_RECT> boxes;
  for (const auto& object : Drain(NewObjectIterator(handle, nullptr, &filter))) {
    boxes.push_back(object.Box());
  }
  return boxes;
}

// Whitens, pixel by pixel, the object at the longest run of `object`, and measures it anew.
tag_OBJECT ModelErase(PixelGrid& grid, tag_OBJECT object) {
  // Runs are measured in this copy, since the pixels of grid turn white as the fill goes on.
  const PixelGrid before = grid;
  std::vector<std::pair<std::int16_t, std::int16_t>> open{{object.longestRunX, object.longestRunY}};
  object = {INT16_MAX, INT16_MAX, -1, -1, 0, 0, object.longestRunX, object.longestRunY};
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    if (!grid.IsBlack(x, y)) continue;
    grid.Set(x, y, false);
    object.left = std::min(object.left, x), object.right = std::max(object.right, x);
    object.top = std::min(object.top, y), object.bottom = std::max(object.bottom, y);
    ++object.blackCount;
    // A pixel with white on its left begins a run, so a run counts once in whatever order the fill
    // reaches its pixels.
    object.runCount += !before.IsBlack(x - 1, y);
    std::int16_t length = 0;
    while (before.IsBlack(x + length, y)) ++length;
    object.longestRunLength = std::max(object.longestRunLength, length);
    // Diagonal neighbours belong to the object too. One of the nine entries is the pixel itself,
    // by now white and therefore skipped.
    for (int i = 0; i < 9; ++i) open.emplace_back(x + i % 3 - 1, y + i / 3 - 1);
  }
  return object;
}

TEST_F(Objects, TheIteratorAndTheSeedFillAgreeWithAFloodFill) {
  for (const int width : kAwkwardWidths) {
    for (const double share : {0.2, 0.42, 0.7}) {
      PixelGrid grid = RandomGrid(width, 14, width, share);
      const auto page = Picture(grid);
      const auto objects = Drain(NewObjectIterator(page.Handle()));
      EXPECT_EQ(page->blackRunCounter, unsigned(grid.CountBlack()));
      for (const tag_OBJECT& object : objects) {
        ASSERT_EQ(object, ModelErase(grid, object));
        ModifyArea(page.Handle(), kAreaObject, &object, kOpWhiten);
        ASSERT_EQ(CountBlack(*page), grid.CountBlack());
      }
      EXPECT_EQ(grid.CountBlack(), 0);
    }
  }
}

TEST_F(Objects, ObjectsThatEndTogetherComeInTheOrderOfTheirReusedEntries) {
  const auto page = Picture({"#.#..", ".....", "#.#.#"});
  // The two objects of row 0 give back their entries, and the one freed last is taken first. So in
  // row 2 column 0 gets the second entry and column 2 the first, which puts column 2 ahead in the
  // result.
  EXPECT_THAT(Boxes(page.Handle()),
              ElementsAre(tag_RECT{0, 0, 0, 0}, tag_RECT{2, 0, 2, 0}, tag_RECT{2, 2, 2, 2},
                          tag_RECT{0, 2, 0, 2}, tag_RECT{4, 2, 4, 2}));
}

TEST_F(Objects, ClosingObjectsEarlyLosesNoPixelAndCountsNoneTwice) {
  const auto page = RandomPicture(131, 60, 3, 0.55);
  const tag_OBJFILTER filter{.maxWidth = 9, .maxHeight = 4};
  int black = 0;
  ForEachObject(*page, WholePage(*page), &filter, [&](const tag_OBJECT& object) {
    black += object.blackCount;
    // The limits apply to right minus left, so ten columns, 0 to 9, still fit maxWidth 9. A shape
    // that grows too tall is closed at once, and its remaining pixels come in further objects.
    EXPECT_EQ(object.flags, (object.right - object.left > 9 ? kObjectTooWide : 0) |
                                (object.bottom - object.top > 4 ? kObjectTooTall : 0));
    EXPECT_LE(object.bottom - object.top, 5);
  });
  EXPECT_EQ(black, CountBlack(*page));
}

TEST_F(Objects, TheFilterDropsAndCutsRunsAndSmallObjects) {
  const auto page = Picture({"###.####.#########################"});
  const int image = page.Handle();
  const tag_RECT three{0, 0, 2, 0}, four{4, 0, 7, 0};
  EXPECT_THAT(Boxes(image, {.maxRunLength = 10}), ElementsAre(three, four));
  EXPECT_THAT(Boxes(image, {.maxRunLength = 10, .minWidth = 3}), ElementsAre(four));
  // The runs of 3 and 4 are dropped as too short. The run of 25 comes back as pieces whose right
  // minus left equals endPieceLength; 19 to 21 and 22 to 24 touch but stay separate objects.
  EXPECT_THAT(Boxes(image, {.minRunLength = 5, .maxRunLength = 10, .endPieceLength = 2}),
              ElementsAre(tag_RECT{9, 0, 11, 0}, tag_RECT{19, 0, 21, 0}, tag_RECT{22, 0, 24, 0},
                          tag_RECT{31, 0, 33, 0}));
}

TEST_F(Objects, ARoiGivesPageCoordinates) {
  const auto page = Picture({"#...", "..##", "...."});
  const tag_RECT rect{1, 1, 2, 2};
  EXPECT_THAT(Boxes(NewRoI(page.Handle(), kRoiRectangle, &rect)),
              ElementsAre(tag_RECT{2, 1, 2, 1}));
}

TEST_F(Objects, TenSlotsAreFreedByTheEndACancelOrALostImage) {
  auto page = BlankPicture(8, 600);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(NewObjectIterator(page.Handle()), i);
  EXPECT_EQ(NewObjectIterator(page.Handle()), 0);
  tag_OBJECT object;
  EXPECT_EQ(GetNextObject(11, &object), kErrBadArgument);
  EXPECT_EQ(GetNextObject(10, &object), 0);
  const ProgressLog log(1);
  EXPECT_EQ(GetNextObject(9, &object), kErrCancelled);
  // The old page goes first, which frees its handle for the new one. Iterator 8 must still notice
  // that its own image is gone.
  page = {};
  page = BlankPicture(8, 8);
  EXPECT_EQ(GetNextObject(8, &object), kErrBadHandle);
  EXPECT_EQ(NewObjectIterator(page.Handle()), 8);
}

}  // namespace
}  // namespace Ostrem
