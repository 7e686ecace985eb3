/*
 * Takes images out of the kit and back in as DIB blocks, bitmaps and clipboard contents. Two
 * helpers turn an exported block into a byte vector and a vector into a block for import, so that
 * the tests can compare or alter single bytes in between. Expected pixels are written as pictures,
 * in which # is black.
 */
#include <climits>
#include <cstring>
#include <vector>

#include <tavip/kit/api/kit.h>
#include <tavip/platform/system/clipboard.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using namespace Tavrenna;
using Exchange = KitTest;
using Bytes = std::vector<std::uint8_t>;

Bytes ExportedDib(int handle) {
  const GlobalBlock block(ZRM_ExportDib(handle, nullptr));
  // The bytes are copied into the result before the locals go, and those go in reverse order: the
  // lock first, then the block.
  const LockedGlobal dib(block.Handle());
  return {dib.Bytes().begin(), dib.Bytes().end()};
}

ZrmResult Import(const Bytes& dib) {
  return ZRM_ImportDib(GlobalBlock::CopyOf(dib).Handle());
}

TEST_F(Exchange, ADibIsBottomUpAndComesBackWithEitherPalette) {
  const auto page = Picture({"#.........", ".........#"});
  // The vertical resolution comes first. The header holds pixels per metre, here 39.36 times the
  // dpi: 200 gives 7872 across and 300 gives 11808 down.
  ZRM_SetImageDpi(page.Handle(), 300, 200);
  Bytes dib = ExportedDib(page.Handle());
  const BITMAPINFOHEADER header = ReadDibHeader(dib).value();
  EXPECT_EQ(std::tuple(header.biSizeImage, header.biXPelsPerMeter, header.biYPelsPerMeter),
            std::tuple(8u, 7872, 11808));
  // Eight bytes of palette, black then white, and then the rows from the bottom up, each filled to
  // four bytes. The lower row has its black pixel in column 9, which clears one bit of the second
  // byte: 0xBF.
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.end()),
            (Bytes{0, 0, 0, 0, 255, 255, 255, 0, 0xFF, 0xBF, 0, 0, 0x7F, 0xFF, 0, 0}));

  // Byte 42 is the red of the first palette entry. Once it is 255 the entry counts as white, and
  // the page comes back inverted although the second entry is still white.
  dib[42] = 255;
  const ScopedImage inverse(Import(dib));
  EXPECT_THAT(inverse, LooksLike({".#########", "#########."}));
  EXPECT_TRUE(HasWhitePadding(*inverse));
  EXPECT_EQ(std::pair(+inverse->verticalDpi, +inverse->horizontalDpi), std::pair(300, 200));
}

TEST_F(Exchange, ADibThatDoesNotFitItsBlockIsRefused) {
  const Bytes good = ExportedDib(BlankPicture(40, 2).Handle());
  // Tries each length from nothing to one byte short of the whole block.
  for (auto end = good.begin(); end != good.end(); ++end) {
    EXPECT_EQ(Import({good.begin(), end}), kErrBadArgument);
  }
  const auto with = [&](std::size_t offset, std::int32_t value) {
    Bytes dib = good;
    std::memcpy(&dib[offset], &value, sizeof value);
    return Import(dib);
  };
  // The header's own size, the width, the height and the size of the pixel data. A height of -2
  // would mean two rows from the top down, and is refused as well.
  for (const std::size_t sizeField : {0, 4, 8, 20}) {
    for (const int value : {INT_MIN, -2, 140, 32767, INT_MAX}) {
      EXPECT_EQ(with(sizeField, value), kErrBadArgument) << sizeField << ": " << value;
    }
  }
  EXPECT_EQ(with(14, 24), kErrNotBitonal);
}

TEST_F(Exchange, TheClipboardCarriesARoiInEveryFormat) {
  const auto page = Picture({"....", ".#..", "..##"});
  const tag_RECT rect{1, 1, 2, 2};
  const RoiHandle roi = NewRoI(page.Handle(), kRoiRectangle, &rect);
  for (const int formats : {kClipboardDib | kClipboardMarked, kClipboardBitmap, 0}) {
    // With kClipboardBitmap alone the call does not report success, yet the image can be read back
    // below.
    EXPECT_EQ(ZRM_ImageToClipboard(roi, formats) > 0, formats != kClipboardBitmap);
    EXPECT_THAT(ScopedImage(ZRM_ImageFromClipboard(0)), LooksLike({"#.", ".#"}));
    // The mark outlasts the call: it adds 100 to the width of a later export, until the next call
    // without the flag.
    EXPECT_EQ(ReadDibHeader(ExportedDib(roi))->biWidth, formats & kClipboardMarked ? 102 : 2);
  }
  {
    Clipboard held;
    EXPECT_EQ(ZRM_ImageFromClipboard(0), kErrClipboardBusy);
    held.Empty();
  }
  // Callers keep the numbers: an empty clipboard is -14, apart from a busy one and from the file
  // layer's -15 for a page that is not there.
  EXPECT_EQ(ZRM_ImageFromClipboard(0), -14);
  EXPECT_EQ(kErrClipboardBusy, -13);
  std::uint16_t status = 0;
  EXPECT_EQ(ZRM_ExportBitmap(99, &status), 0);
  // An error of -3, as it looks in 16 bits without a sign.
  EXPECT_EQ(status, 65533);
}

TEST_F(Exchange, BitmapsAreImportedByTheirColours) {
  const RGBQUAD whiteFirst[] = {kWhiteQuad, kBlackQuad};
  const BitmapHandle mono = CreateBitmap(3, 1, 1, Bytes{0x80, 0}, whiteFirst);
  EXPECT_THAT(ScopedImage(ZRM_ImportBitmap(mono)), LooksLike({"#.."}));
  // Two rows of one pixel, in the order blue, green, red, with a byte of filling: dark blue
  // becomes black and yellow becomes white. The width of 1 grows to 32, the rest of it white.
  const BitmapHandle colour = CreateBitmap(1, 2, 24, Bytes{200, 0, 0, 0, 0, 250, 250, 0});
  EXPECT_THAT(ScopedImage(ZRM_ImportBitmap(colour)),
              LooksLike(PixelGrid::Where(32, 2, [](int x, int y) { return x + y == 0; })));
  EXPECT_TRUE(DeleteBitmap(mono) && DeleteBitmap(colour));
  EXPECT_EQ(ZRM_ImportBitmap(mono), kErrBadArgument);
}

}  // namespace
}  // namespace Ostrem
