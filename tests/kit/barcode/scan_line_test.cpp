/*
 * Checks on one four-row picture that runs shared by several rows become a single scan line, which
 * can then be mirrored.
 */
#include <gmock/gmock.h>

#include <tavip/kit/barcode/scan_line.h>

#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using ScanLine = KitTest;

TEST_F(ScanLine, MergesTheRowsThatAgreeAndLeavesOutWhatStandsApart) {
  const auto cutOut = Picture({"#.....#.##.#.#.#.#.#.....#.#", "#.....#.####.#.#.#.#.....#.#",
                               "............................", "......#..#.#.#.#.#.##......."});
  int limit = 0;
  ASSERT_EQ(FindRowPattern(*cutOut, 0, 4, limit), 13);
  EXPECT_EQ(limit, 3);
  tag_RUNLIST line(13);
  EXPECT_EQ(BuildScanLine(*cutOut, 0, 4, line, limit), 2);
  EXPECT_EQ(line[0], (tag_RUN{12, 12, kBarTag}));
  EXPECT_EQ(line[1], (tag_RUN{14, 15, kSpaceTag}));
  EXPECT_EQ(line[12], (tag_RUN{38, 39, kBarTag}));

  // Mirroring maps position p to 41 - p and turns the order round, so the last run, 38 to 39,
  // becomes the first, at 2 to 3.
  ReverseScanLine(line, 2);
  EXPECT_EQ(line[0], (tag_RUN{2, 3, kBarTag}));
  EXPECT_EQ(line[11], (tag_RUN{26, 27, kSpaceTag}));

  // Row 2 is blank and yields no runs; three rows from there would pass the picture's end.
  EXPECT_EQ(FindRowPattern(*cutOut, 2, 1, limit), 0);
  EXPECT_EQ(FindRowPattern(*cutOut, 2, 3, limit), kErrBadArgument);
}

}  // namespace
}  // namespace TavIpTest
