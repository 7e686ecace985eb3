/*
 * Compares the blob search with results worked out independently. Random pictures are searched and
 * also flood-filled, and the two lists of blobs must agree; small drawn pictures then cover
 * merges, runs at the sides, the limit and the answers of the callback. A final test covers how
 * page resolutions are read.
 */
#include <algorithm>
#include <random>
#include <tuple>

#include <gmock/gmock.h>

#include <tavip/framework/bridge/blobs.h>

#include "support/pages.h"

namespace TavIpLib {
namespace {

using namespace Tavrenna;
using namespace TavIpTest;

// Collects the blobs through the callback, which asks for the next one each time. A maximum of 0
// sets no limit.
std::vector<BLOB_INFO> BlobsOf(const PagePicture& picture, int maxBlobs = 0) {
  std::vector<BLOB_INFO> blobs;
  BLOB_PARAMS params{maxBlobs, [&](const BLOB_INFO& blob) {
                       blobs.push_back(blob);
                       return kNextBlob;
                     }};
  EXPECT_EQ(GetPageBlobs(HandleOf(*MakePage(ColorFormat::BlackWhite0, picture)), params), 0);
  EXPECT_EQ(params.blobCount, blobs.size());
  return blobs;
}

// Erases the blob at (x, y) from the picture and adds it to `blob`.
void Flood(PagePicture& picture, int x, int y, BLOB_INFO& blob) {
  // Only y is checked against the picture. The callers must keep the first and last columns white,
  // so that the recursion stops there before x leaves the row.
  if (y < 0 || y >= std::ssize(picture) || picture[y][x] != '#') return;
  picture[y][x] = '.';
  ++blob.blackCount;
  blob.left = std::min(blob.left, x);
  blob.right = std::max(blob.right, x);
  blob.bottom = std::max(blob.bottom, y);
  // Visits the 3 x 3 square around the pixel, so diagonal contact joins blobs. Index 5 is the
  // pixel to the right; index 4 is the pixel itself, which is already erased and returns at once.
  for (int neighbour = 0; neighbour < 9; ++neighbour) {
    Flood(picture, x + neighbour % 3 - 1, y + neighbour / 3 - 1, blob);
  }
}

TEST(Blobs, AgreeWithAFloodFillOnNoise) {
  std::mt19937 random(5);
  for (const unsigned percent : {15, 35, 45, 60}) {
    PagePicture picture(40, std::string(60, '.'));
    for (std::string& row : picture) {
      // The outer columns stay white because the search leaves out runs that touch a side, and
      // because Flood relies on it.
      std::generate(row.begin() + 1, row.end() - 1,
                    [&] { return random() % 100 < percent ? '#' : '.'; });
    }
    std::vector<BLOB_INFO> found = BlobsOf(picture);
    // The flood fill doesn't work out these three values, so they are cleared before comparing.
    for (BLOB_INFO& blob : found) blob.mergeCount = blob.mergedBlack = blob.runCount = 0;

    std::vector<BLOB_INFO> expected;
    for (int y = 0; y < std::ssize(picture); ++y) {
      // Each fill erases at least the pixel found, so the search of the row ends. Rows are taken
      // from the top, which makes y the blob's top without further updates.
      for (std::size_t x; (x = picture[y].find('#')) != std::string::npos;) {
        Flood(picture, x, y,
              expected.emplace_back(BLOB_INFO{.top = y, .left = static_cast<int>(x)}));
      }
    }
    EXPECT_THAT(found, testing::UnorderedElementsAreArray(expected)) << percent;
  }
}

TEST(Blobs, AMergeCountsOnlyWhenBothArmsSpanFourRows) {
  EXPECT_THAT(BlobsOf({".#.#.", ".#.#.", ".#.#.", ".#.#.", ".###."}),
              testing::ElementsAre(BLOB_INFO{1, 8, 0, 1, 3, 4, 11, 9}));
  // Here the right arm has three rows, one too few.
  EXPECT_EQ(BlobsOf({".#...", ".#.#.", ".#.#.", ".#.#.", ".###."}).at(0).mergeCount, 0);
}

TEST(Blobs, RunsThatTouchASideAreLeftOut) {
  EXPECT_THAT(BlobsOf({"##.#.##"}), testing::ElementsAre(testing::Field(&BLOB_INFO::left, 3)));
}

TEST(Blobs, TheLimitAndTheCallbackStopTheSearch) {
  const PagePicture dots{".#.", "...", ".#.", "...", ".#.", "...", ".#."};
  EXPECT_EQ(BlobsOf(dots, 1).size(), 2);  // The blob that was open is still reported.

  const PagePtr page = MakePage(ColorFormat::BlackWhite0, dots);
  // The stop answer ends the search with status 0, while another value such as 7 is passed on as
  // the status. The blob that was answered still counts.
  for (const auto& [answer, status] : {std::pair{kStopBlobSearch, 0}, {7, 7}}) {
    BLOB_PARAMS params{.callback = [stop = answer](const BLOB_INFO&) { return stop; }};
    EXPECT_EQ(GetPageBlobs(HandleOf(*page), params), status);
    EXPECT_EQ(params.blobCount, 1);
  }
  BLOB_PARAMS noCallback;
  EXPECT_EQ(GetPageBlobs(HandleOf(*page), noCallback), ERR_BAD_ARGUMENT);
}

TEST(PageInfo, AMissingResolutionCountsAs300) {
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, {"#."});
  page->SetTag(TagInt(kTagXResolution, 200));  // Packed, so its denominator is 0.
  // 1601/8 is 200.125, which is read as 200.
  page->SetTag(TagInt(kTagYResolution, Rational(1601, 8).RationalToPackInt()));
  const PAGE_INFO info = GetPageInfo(HandleOf(*page));
  EXPECT_EQ(std::tie(info.width, info.height, info.xdpi, info.ydpi), std::tuple(2, 1, 300, 200));
}

}  // namespace
}  // namespace TavIpLib
