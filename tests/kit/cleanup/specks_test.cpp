/*
 * Checks speck removal on small drawings: which objects the limits let go, which are given back
 * for lying near print, and what a cancelled call leaves behind. RemoveSpecks goes through the
 * handle-based call, while one test calls NoiseCore with a rectangle and edge flags.
 */
#include <tavip/kit/api/cleanup.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using SpeckRemoval = KitTest;

ZrmResult RemoveSpecks(const ScopedImage& page, const tag_NOISE& limits) {
  return ZRM_CleanNoise(page.Handle(), &limits);
}

TEST_F(SpeckRemoval, KeepsWhatExceedsAnyOneLimit) {
  const auto page = Picture({"##..###..#..##",  //
                             "#........#..##",  //
                             ".........#...."});
  // The limits are inclusive: the corner shape measures 2 x 2 with 3 pixels and goes. The others
  // exceed just one limit each: width 3, height 3 and area 4.
  const tag_NOISE limits{.MaxWidth = 2, .MaxHeight = 2, .MaxArea = 3};
  EXPECT_EQ(RemoveSpecks(page, limits), 1);
  EXPECT_THAT(page, LooksLike({"....###..#..##",  //
                               ".........#..##",  //
                               ".........#...."}));
  EXPECT_EQ(RemoveSpecks(page, limits), 0);
}

TEST_F(SpeckRemoval, GivesBackWhatLiesNearPrint) {
  const auto page = Picture({"###.#......", "###.....#..", "###........"});
  EXPECT_EQ(RemoveSpecks(page, {.MaxWidth = 1, .MaxHeight = 1, .MaxArea = 1, .MinDist = 2}), 1);
  EXPECT_THAT(page, LooksLike({"###.#......", "###........", "###........"}));
}

TEST_F(SpeckRemoval, InAnAreaSparesWhatTouchesAGuardedEdge) {
  const auto page = Picture({"...#...", ".......", ".#.#.#.", ".......", "...#..."});
  // The flags name the edges where specks may go: those at the left and bottom do, those at the
  // top and right stay. The result is 1 though three specks go, so it is no count.
  EXPECT_EQ(NoiseCore(*page, {1, -9, 5, 4}, {1, 1, 1}, kLeftEdge | kBottomEdge), 1);
  EXPECT_THAT(page, LooksLike({"...#...", ".......", ".....#.", ".......", "......."}));
}

TEST_F(SpeckRemoval, RefusesBadArguments) {
  const auto page = Picture({"#."});
  EXPECT_EQ(ZRM_CleanNoise(page.Handle(), nullptr), kErrBadArgument);
  EXPECT_EQ(RemoveSpecks(page, {1, 1, 1, -1}), kErrBadArgument);
  EXPECT_EQ(RemoveSpecks(ScopedImage(), {1, 1, 1}), kErrBadHandle);
  EXPECT_THAT(page, LooksLike({"#."}));
}

TEST_F(SpeckRemoval, ACancelKeepsWhatWasRemoved) {
  const auto page = Picture(PixelGrid::Where(100, 100, [](int x, int y) { return x & y & 1; }));
  const ProgressLog log(1);
  EXPECT_EQ(RemoveSpecks(page, {1, 1, 1}), kErrCancelled);
  // Of 50 x 50 specks, 24 rows of 50 are gone by the first report.
  EXPECT_EQ(PixelGrid(page).CountBlack(), 2500 - 1200);
}

TEST_F(SpeckRemoval, WhatLiesNearPrintIsGivenBackWhereverTheCallIsCancelled) {
  PixelGrid print(20, 1100);
  print.Fill({5, 600, 6, 620});
  print.Set(5, 598);
  ZrmResult result = kErrCancelled;
  // Each pass cancels one report later, until a call runs to its end. The speck lies 2 rows from
  // the print, so a cancelled call must have put it back too.
  for (int step = 1; result == kErrCancelled; ++step) {
    const auto page = Picture(print);
    const ProgressLog log(step);
    result = RemoveSpecks(page, {.MaxWidth = 1, .MaxHeight = 1, .MaxArea = 1, .MinDist = 2});
    EXPECT_THAT(page, LooksLike(print)) << step;
  }
}

}  // namespace
}  // namespace Ostrem
