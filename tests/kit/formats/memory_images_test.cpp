/*
 * Checks images that travel as coded bytes, through callbacks or numbered memory slots, instead of
 * files. Export gathers the kit's pieces in a string and Import hands such a string back whole, so
 * a test can alter the bytes or their description in between. After each test the fixture takes
 * every free slot and gives it back, which exposes a slot that a transfer failed to release, even
 * one that was refused or stopped.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <tavip/kit/api/coded_transfer.h>

#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;

struct Coded {
  tag_MEMIMAGEINFO info;
  std::string data;
};

// Pieces must arrive in order and without gaps, so each offset equals the number of bytes gathered
// so far. Returning the full length lets the transfer go on.
int Collect(int /*image*/, int offset, int length, const void* piece, void* user) {
  std::string& data = *static_cast<std::string*>(user);
  EXPECT_EQ(offset, std::ssize(data));
  data.append(static_cast<const char*>(piece), length);
  return length;
}

// std::string::copy gives fewer bytes at the end of the data and throws if the offset lies beyond
// it, so the caller has to stop after a short piece.
int Supply(int offset, int length, void* piece, void* user) {
  return int(static_cast<std::string*>(user)->copy(static_cast<char*>(piece), length, offset));
}

Coded Export(const ScopedImage& image, int format, int pieceSize = 0) {
  Coded coded;
  EXPECT_EQ(
      ZRM_ExportToCallback(image.Handle(), &coded.info, format, pieceSize, Collect, &coded.data),
      1);
  return coded;
}

// Takes a copy, so that fitting dataSize to altered bytes leaves the caller's description alone.
// With a piece size of 0 the third argument is the data itself, not a callback.
ScopedImage Import(Coded coded) {
  coded.info.dataSize = int(coded.data.size());
  return ScopedImage(ZRM_ImportFromCallbackSimple(&coded.info, 0, coded.data.data(), nullptr));
}

// Takes every slot that is free, and gives them back.
int CountFreeSlots() {
  tag_MEMIMAGEINFO info;
  std::vector<int> slots;
  for (int slot; (slot = ImageMemOp(0, kMemCreate, 0, 0, &info)) > 0;) slots.push_back(slot);
  for (const int slot : slots) ImageMemOp(slot, kMemDiscard);
  return int(slots.size());
}

class MemoryImages : public KitTest {
  void TearDown() override { EXPECT_EQ(CountFreeSlots(), 32); }
};

TEST_F(MemoryImages, TravelThroughCallbacksInPieces) {
  const ScopedImage image = RandomPicture(75, 30, 1, 0.5, 5);
  image->verticalDpi = 98;
  for (const int format : {kFormatTiff, kFormatTiffT4, kFormatTiffT6, kFormatTiffMh}) {
    // Pieces of 17 bytes going out and 23 coming in match neither each other nor the 10 bytes of
    // an uncompressed row, so rows are split between calls.
    Coded coded = Export(image, format, 17);
    EXPECT_EQ(coded.info.dataSize, std::ssize(coded.data));
    const ScopedImage copy(ZRM_ImportFromCallbackSimple(&coded.info, 23, Supply, &coded.data));
    ASSERT_THAT(copy, LooksLike(image)) << format;
    EXPECT_EQ(copy->verticalDpi, 98);
  }
}

TEST_F(MemoryImages, HonourFillOrderPhotometricRegionAndScale) {
  Coded coded = Export(Picture({"##......", "##....#."}), kFormatTiff);
  const tag_RECT region{4, 0, 7, 1};
  const tag_SCALE scale{.mode = kScaleAnyBlack};
  EXPECT_THAT(ScopedImage(ZRM_ImportFromCallback(&coded.info, 0, coded.data.data(), nullptr,
                                                 &region, 50, 50, &scale)),
              LooksLike({".#"}));

  // Read from the other end, the first row is ......## and the opposite photometric turns that
  // into ######..
  coded.info.fillOrder = kFirstPixelLow;
  coded.info.photometric = kWhiteIsZero;
  EXPECT_THAT(Import(coded), LooksLike({"######..", "#.####.."}));
}

TEST_F(MemoryImages, TheTallestPageDecodesWhole) {
  const ScopedImage image = RandomPicture(3, kMaxImageSize, 2);
  EXPECT_THAT(Import(Export(image, kFormatTiffT6)), LooksLike(image));
}

TEST_F(MemoryImages, T6DataMayEndOnTheLastByteWithoutAnEndMark) {
  Coded coded = Export(BlankPicture(5, 8), kFormatTiffT6);
  // In T.6 a single 1 bit repeats the row above, and the row above the first counts as white.
  coded.data = std::string(1, '\xFF');  // eight rows like the one above
  EXPECT_THAT(Import(coded), LooksLike(PixelGrid(5, 8)));
  // Eight bits now serve nine rows: the row without data comes out white and the import still
  // succeeds.
  coded.info.image.height = 9;
  EXPECT_THAT(Import(coded), LooksLike(PixelGrid(5, 9)));
}

TEST_F(MemoryImages, AnEarlyEolEndsOnlyItsOwnT4Row) {
  Coded coded = Export(BlankPicture(4, 2), kFormatTiffT4);
  // EOL, white 2, EOL; white 2, black 2.
  coded.data = std::string("\x00\x17\x00\x17\xC0", 5);
  // The first row stops after two of its four pixels and the rest stays white; the second row is
  // read from just after the EOL.
  EXPECT_THAT(Import(coded), LooksLike({"....", "..##"}));
}

TEST_F(MemoryImages, ACallbackCanStopATransfer) {
  const ScopedImage image = BlankPicture(64, 8);
  Coded coded = Export(image, kFormatTiff);
  const ExportProc refuse = [](int, int, int, const void*, void*) { return 0; };
  EXPECT_EQ(ZRM_ExportToCallback(image.Handle(), &coded.info, kFormatTiff, 8, refuse, nullptr), 0);
  // The description still promises 64 bytes, so the third piece of 8 comes back with only 4 and
  // the import stops.
  coded.data.resize(20);
  EXPECT_EQ(ZRM_ImportFromCallbackSimple(&coded.info, 8, Supply, &coded.data), 0);
}

TEST_F(MemoryImages, BadRequestsGiveTheirCodes) {
  const ScopedImage image = BlankPicture(16, 2);
  tag_MEMIMAGEINFO info;
  char bytes[8];
  EXPECT_EQ(ImageMemOp(99, kMemEncode, kFormatTiff, 0, &info), kErrBadHandle);
  EXPECT_EQ(ImageMemOp(image.Handle(), kMemEncode, kFormatBmp, 0, &info), kErrBadArgument);
  // Slots run from 1 to 32: 0 and 33 lie outside, and 1 is not in use yet.
  for (const int slot : {0, 1, 33}) {
    EXPECT_EQ(ImageMemOp(slot, kMemWrite, 0, 1, bytes), kErrBadArgument);
    EXPECT_EQ(ImageMemOp(slot, kMemDecode), kErrBadArgument);
  }

  // Two rows of 16 pixels make 4 bytes, so three bytes from offset 1 just reach the end and four
  // would pass it.
  const int slot = ImageMemOp(image.Handle(), kMemEncode, kFormatTiff, 0, &info);
  EXPECT_EQ(ImageMemOp(slot, kMemRead, 1, 3, bytes), kOk);
  EXPECT_EQ(ImageMemOp(slot, kMemRead, 1, 4, bytes), kErrBadArgument);
  EXPECT_EQ(ImageMemOp(slot, kMemWrite, -1, 1, bytes), kErrBadArgument);
  // This also releases the slot, as the count in TearDown requires.
  EXPECT_EQ(ImageMemOp(slot, kMemFreeAndGetSize), 4);

  Coded coded = Export(image, kFormatTiff);
  coded.info.fillOrder = 3;
  EXPECT_EQ(Import(coded).Handle(), kErrBadArgument);
}

}  // namespace
}  // namespace TavIpTest
