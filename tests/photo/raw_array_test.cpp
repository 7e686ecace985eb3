/*
 * Checks how RawArray grows, copies and overlaps its elements, and that an array on a borrowed
 * block stays within it.
 */
#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/raw_array.h>

namespace TavIpLib::Photo {
namespace {

using testing::ElementsAre;

TEST(RawArray, GrowsFromTwentyByDoublingAndCopiesDeeply) {
  RawArray<RawArray<int>> lists;
  EXPECT_EQ(RawArray(lists).data(), RawArray<RawArray<int>>::EmptyData());
  lists.Push({7});
  EXPECT_EQ(lists.capacity(), 20u);
  // The last of these pushes finds all 20 places taken, so the block is replaced while the
  // argument still refers to an element in it.
  for (int i = 0; i < 20; ++i) lists.Push(lists[0]);

  const auto copy = lists;
  lists[20][0] = 8;
  EXPECT_EQ(copy.capacity(), 40u);
  EXPECT_THAT(copy[20], ElementsAre(7));
}

TEST(RawArray, FillAndCopyBytesGrowExactlyAndAllowOverlap) {
  RawArray<std::uint8_t> bytes = {1, 2, 3};
  bytes.Fill(3, 9, 2);
  EXPECT_EQ(bytes.capacity(), 5u);
  // Moves 2, 3, 9 from index 1 to index 0 within the same block; the last two bytes stay 9.
  bytes.CopyBytes(0, bytes.data(), 1, 3);
  EXPECT_THAT(bytes, ElementsAre(2, 3, 9, 9, 9));
}

TEST(RawArray, BorrowedBlockIsWrittenButNeverOutgrown) {
  std::array<std::uint8_t, 4> block = {};
  const std::array<std::uint8_t, 6> source = {1, 2, 3, 4, 5, 6};
  auto bytes = RawArray<std::uint8_t>::Borrow(std::span(block).first(3));
  // Only three of the four bytes are lent, so the copy and the first fill are cut off there. The
  // fill at 5, the push and the clear change nothing, and the fourth byte stays 0.
  bytes.CopyBytes(0, source.data(), 0, 6);
  bytes.Fill(2, 9, 10);
  bytes.Fill(5, 9, 1);
  bytes.Push(7);
  bytes.Clear();

  EXPECT_EQ(bytes.size(), 3u);
  EXPECT_THAT(block, ElementsAre(1, 2, 9, 0));
  EXPECT_FALSE(RawArray(bytes).borrowed());
}

}  // namespace
}  // namespace TavIpLib::Photo
