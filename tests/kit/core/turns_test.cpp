
/*
 * Checks whole-page turns, mirrorings and inversion against pixel grids worked out without the
 * kit. Each test builds a picture, changes it in place through its handle and compares the result
 * with the expected grid. The padding beyond the last column is checked too, since black left
 * there would not show in the pixels.
 */
#include <tavip/kit/api/kit.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using Turns = KitTest;

PixelGrid ModelTransform(PixelGrid grid, int code) {
  // The low two bits count clockwise quarter turns, each of which takes the top left pixel to the
  // top right. Bits 4 and 8 flip the grid only after it is turned.
  for (int turn = 0; turn < code % 4; ++turn) {
    grid = PixelGrid::Where(grid.Height(), grid.Width(),
                            [&](int x, int y) { return grid.IsBlack(y, grid.Height() - 1 - x); });
  }
  return PixelGrid::Where(grid.Width(), grid.Height(), [&](int x, int y) {
    return grid.IsBlack(code & 8 ? grid.Width() - 1 - x : x, code & 4 ? grid.Height() - 1 - y : y);
  });
}

TEST_F(Turns, TransformsAgreeWithThePixelModel) {
  for (const int width : kAwkwardWidths) {
    for (const int height : {1, 9, 64, 70}) {
      const PixelGrid grid = RandomGrid(width, height, width);
      for (const int code : {1, 2, 3, 5, 8}) {
        const auto page = Picture(grid);
        ASSERT_EQ(ZRM_TransformImage(page.Handle(), code), 1);
        ASSERT_THAT(page, LooksLike(ModelTransform(grid, code))) << "code " << code;
        ASSERT_TRUE(HasWhitePadding(*page));
      }
    }
  }
}

TEST_F(Turns, AHalfTurnCancelledThroughTheCallbackIsOnlyMirrored) {
  const auto page = Picture({"#.", ".."});
  ProgressStatus status;
  ZRM_SetProgressCallback([](const ProgressStatus*, void*) { return 0; }, &status, nullptr);
  EXPECT_EQ(ZRM_TransformImage(page.Handle(), 2 | 8), kErrCancelled);
  ZRM_SetProgressCallback(nullptr, nullptr, nullptr);
  EXPECT_EQ(std::tuple(status.image, status.code, status.step), std::tuple(page.Handle(), 1, 1));
  // Cancelling undoes nothing: the mirroring was already done, and stays.
  EXPECT_THAT(page, LooksLike({".#", ".."}));
}

TEST_F(Turns, InvertingGoesByTheRoundedShareAndItsBlackPaddingIsNeverCounted) {
  const auto page = Picture({"##..", "#..."});
  // Three of eight pixels are black, 37.5%, which rounds to 38. So a threshold of 39 leaves the
  // page alone and 38 inverts it.
  EXPECT_EQ(Invert(page.Handle(), kMeasureBlackShare), 38);
  EXPECT_EQ(Invert(page.Handle(), kInvertIfDark, 39), 0);
  EXPECT_EQ(Invert(page.Handle(), kInvertIfDark, 38), 1);
  EXPECT_EQ(Invert(page.Handle(), kMeasureBlackCount), 5);
  EXPECT_EQ(CountVertTransitions(*page), 3);
  Rotate90(page.Handle());
  EXPECT_THAT(page, LooksLike({"..", "#.", "##", "##"}));
  EXPECT_TRUE(HasWhitePadding(*page));
}

}  // namespace
}  // namespace Ostrem
