/*
 * Checks the run-coded form of image rows and the ways to get pixels back from it: row by row
 * through a reader, as a rectangle, or by expanding the whole image. Opening a reader returns 0
 * when the image's own rows can be used and 1 when they must be decoded, and closing it returns
 * the same number.
 */
#include <utility>
#include <vector>

#include <tavip/kit/core/memory.h>
#include <tavip/kit/core/rle_store.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using RleStore = KitTest;
using Bytes = std::vector<std::uint8_t>;

TEST_F(RleStore, CodesRowsByWords) {
  // The 124 zero bytes take two equal codes, 62 bytes each. In the last row the first zero stays
  // with 0xFF, as they share a word, and the word of two zeros is shortened.
  const std::pair<Bytes, Bytes> cases[] = {{Bytes(124, 0), {0xBE, 0xBE}},
                                           {{0xFF, 0xFF, 0x12, 0x34}, {0x42, 0xC2, 0x12, 0x34}},
                                           {{0xFF, 0, 0, 0, 7}, {0xC2, 0xFF, 0, 0x82, 0xC1, 7}}};
  for (const auto& [row, expected] : cases) {
    Bytes coded(MaxRleRowSize(row.size()));
    coded.resize(EncodeRleRow(coded.data(), row) - coded.data());
    EXPECT_EQ(coded, expected);
  }
}

TEST_F(RleStore, DecodingStaysWithinTheRowAndTheCodes) {
  Bytes row(3, 1);
  // The codes end after the 9, so the other two bytes keep their value. In the next call the first
  // code alone fills the row and its surplus is cut off.
  DecodeRleRow(row, Bytes{0x05, 0xFE, 9});
  EXPECT_EQ(row, (Bytes{9, 1, 1}));
  DecodeRleRow(row, Bytes{0xBE, 0x7E});
  EXPECT_EQ(row, Bytes(3, 0));
}

TEST_F(RleStore, AReaderOfAnImageWithPixelsReadsTheImageItself) {
  const auto page = Picture({"#..", ".#."});
  tag_ROWREADER reader;
  ASSERT_EQ(OpenRowReader(*page, reader), 0);
  EXPECT_EQ(GetReaderRow(reader, 1), page->Row(1));
  EXPECT_EQ(GetReaderRow(reader, 2), nullptr);
  EXPECT_EQ(CloseRowReader(reader), 0);
  EXPECT_EQ(OpenRowReader(tag_IMAGEREC{}, reader), kErrBadArgument);
}

TEST_F(RleStore, AnImageHeldOnlyRunCodedIsReadAndExpandedOnDemand) {
  const PixelGrid grid = RandomGrid(1100, 6, 1, 0.5, 12);
  const auto page = Picture(grid), same = Picture(grid);
  ASSERT_EQ(MakeRleBlock(*page), 1);
  MemFree(std::exchange(page->pixels, nullptr));

  tag_ROWREADER reader;
  ASSERT_EQ(OpenRowReader(*page, reader), 1);
  EXPECT_TRUE(std::equal(same->Row(4), same->Row(5), GetReaderRow(reader, 4)));
  EXPECT_EQ(CloseRowReader(reader), 1);

  const auto part = BlankPicture(16, 2);
  // rect reaches far past the image; the 16 by 2 pixels of the target cut it down to columns 8 to
  // 23 and rows 1 to 2.
  tag_RECT rect{8, 1, 2000, 99}, narrow{8, 1, 14, 2};
  EXPECT_EQ(CopyRleRect(*part, 0, 0, page->runCoded, narrow), kErrBadArgument);
  EXPECT_EQ(CopyRleRect(*part, 0, 0, page->runCoded, rect), 1);
  EXPECT_THAT(part, LooksLike(ScopedImage(NewImageFromRect(same.Handle(), {8, 1, 23, 2}))));

  EXPECT_THAT(page, LooksLike(grid));
  // The handle is noted here because write access releases the block: once pixels are written, the
  // codes would no longer match them.
  const Tavrenna::GlobalHandle block = page->runCoded;
  EXPECT_GT(Tavrenna::GlobalSize(block), 0u);
  PrepareImageBits(page.Handle(), Access::kReadWrite);
  EXPECT_EQ(Tavrenna::GlobalSize(block), 0u);
}

}  // namespace
}  // namespace Ostrem
