/*
 * Checks the bytes that the kit writes for BMP, PCX, DCX and PDA, and what its loads make of
 * altered ones. Tests save a small picture to a string, compare bytes at fixed offsets or
 * overwrite a header field there, and load the result, which gives a picture or an error code as
 * its handle. Those offsets fit the headers as the kit saves them.
 */
#include <string>

#include "support/image_files.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;

using Bmp = ImageFileTest;
using Pcx = ImageFileTest;
using Pda = ImageFileTest;

// A row of 100 pixels takes 13 bytes, padded to 16, so ten rows add 160 to 62 bytes of headers and
// palette. The vertical resolution stays at the blank picture's 300: 300 x 39.36 = 11808.
TEST_F(Bmp, StatesItsSizesAndResolution) {
  const ScopedImage image = BlankPicture(100, 10);
  image->horizontalDpi = 200;
  const std::string file = BytesOf(image, kFormatBmp);
  EXPECT_EQ(file.size(), 222u);
  EXPECT_EQ(NumberAt(file, 2, 4), 222u);
  EXPECT_EQ(NumberAt(file, 38, 4), 7872u);
  EXPECT_EQ(NumberAt(file, 42, 4), 11808u);
}

TEST_F(Bmp, KeepsItsResolutionThroughASaveAndALoad) {
  struct Case {
    int dpi;
    std::uint32_t written;    // pixels per metre, to the nearest at 39.36 a dpi
    std::uint32_t truncated;  // as older saves wrote it
  };
  // 72 x 39.36 is 2833.92, written as 2834. The load must round too: 2833 / 39.36 is 71.98, which
  // would be cut to 71.
  const Case cases[] = {{72, 2834, 2833},     {96, 3779, 3778},         {150, 5904, 5904},
                        {204, 8029, 8029},    {300, 11808, 11808},      {391, 15390, 15389},
                        {1200, 47232, 47232}, {65535, 2579458, 2579457}};
  const ScopedImage image = BlankPicture(8, 1);
  for (const Case& c : cases) {
    image->horizontalDpi = std::uint16_t(c.dpi);
    image->verticalDpi = std::uint16_t(c.dpi);
    const std::string file = BytesOf(image, kFormatBmp);
    EXPECT_EQ(NumberAt(file, 38, 4), c.written) << c.dpi;
    EXPECT_EQ(LoadBytes(file)->horizontalDpi, c.dpi);
    const std::string old = WithNumber(WithNumber(file, 38, 4, c.truncated), 42, 4, c.truncated);
    EXPECT_EQ(LoadBytes(old)->verticalDpi, c.dpi);
  }
  // Other programs count 39.37 pixels per metre for a dpi.
  const std::string file = BytesOf(image, kFormatBmp);
  EXPECT_EQ(LoadBytes(WithNumber(file, 38, 4, 2835))->horizontalDpi, 72);
  EXPECT_EQ(LoadBytes(WithNumber(file, 38, 4, 11811))->horizontalDpi, 300);
}

TEST_F(Bmp, ReadsTheVariantsOfItsHeader) {
  const std::string file = BytesOf(Picture({"#..", "##."}), kFormatBmp);
  const std::string marked = WithNumber(WithNumber(file, 14, 4, 140), 18, 4, 103);
  // The 84 extra header bytes push the palette from byte 54 to 138. The offset of the bits, at
  // byte 10, stays as saved, so the load must go by the header size.
  const std::string version5 =
      WithNumber(file, 14, 4, 124).substr(0, 54) + std::string(84, 'x') + file.substr(54);
  const std::string noImageSize = WithNumber(file, 34, 4, 0);
  for (const std::string& variant : {marked, version5, noImageSize}) {
    EXPECT_THAT(LoadBytes(variant), LooksLike({"#..", "##."}));
  }
  EXPECT_THAT(LoadBytes(WithNumber(file, 54, 4, 0xFFFFFF)), LooksLike({".##", "..#"}));
}

// The low 16 bits of 0x10000 + 40 are the true width, so a check after narrowing would miss that
// lie. An image size of 2 is short of the 16 bytes that two padded rows take.
TEST_F(Bmp, LiesGiveACode) {
  const std::string file = BytesOf(BlankPicture(40, 2), kFormatBmp);
  EXPECT_EQ(LoadBytes(WithNumber(file, 28, 2, 8)).Handle(), kErrNotBitonal);
  EXPECT_EQ(LoadBytes(WithNumber(file, 18, 4, 0)).Handle(), kErrBadArgument);
  EXPECT_EQ(LoadBytes(WithNumber(file, 18, 4, 0x10000 + 40)).Handle(), kErrBadData);
  EXPECT_EQ(LoadBytes(WithNumber(file, 22, 4, 0)).Handle(), kErrBadData);
  EXPECT_EQ(LoadBytes(WithNumber(file, 34, 4, 2)).Handle(), kErrBadData);
}

// A count byte is 0xC0 plus the run, so 64 zeros become FF 00 and a plain 00. C5 alone would read
// as a count, hence the C1 before it.
TEST_F(Pcx, CodesRunsOfAtMost63AndEscapesHighBytes) {
  const ScopedImage image = BlankPicture(66 * 8, 1);
  std::fill_n(image->Row(0), 64, 0);
  image->Row(0)[64] = 0xC5;
  image->Row(0)[65] = 0x12;
  EXPECT_EQ(BytesOf(image, kFormatPcx).substr(128), std::string("\xFF\x00\x00\xC1\xC5\x12", 6));
}

TEST_F(Pcx, CodesThatFillTheOutputBufferAreAllWritten) {
  const ScopedImage noise = RandomPicture(800, 300, 1);
  const std::string file = BytesOf(noise, kFormatPcx);
  // The raw rows take only 30,000 bytes; without this check the codes might never pass 32767.
  ASSERT_GT(file.size(), 128u + 32767);
  EXPECT_THAT(LoadBytes(file), LooksLike(noise));
}

TEST_F(Pcx, ARunEndsWithItsLine) {
  const std::string header = BytesOf(BlankPicture(3, 2), kFormatPcx).substr(0, 128);
  // The run of 63 must be cut at the first row's end, so that C2 BF starts the second.
  EXPECT_THAT(LoadBytes(header + "\xFF\x7F\xC2\xBF"), LooksLike({"#..", ".#."}));
}

TEST_F(Pcx, LiesGiveACode) {
  const std::string file = BytesOf(BlankPicture(40, 2), kFormatPcx);
  EXPECT_EQ(LoadBytes(WithNumber(file, 65, 1, 4)).Handle(), kErrNotBitonal);
  EXPECT_EQ(LoadBytes(WithNumber(file, 8, 2, 0x7FFF)).Handle(), kErrBadData);
  EXPECT_EQ(LoadBytes(WithNumber(file, 66, 2, 0)).Handle(), kErrBadData);
}

TEST_F(Pcx, ADcxFileHoldsThePagesOfItsTable) {
  const std::string first = BytesOf(Picture({"#."}), kFormatDcx);
  const std::string second = BytesOf(Picture({"..#"}), kFormatPcx);
  // The table's second entry, at byte 8, gets the offset where the second page is joined on.
  m_folder.Write("two.dcx", WithNumber(first, 8, 4, first.size()) + second);

  EXPECT_EQ(first.substr(0, 8), std::string("\xB1\x68\xDE\x3A\x04\x01\0\0", 8));
  EXPECT_EQ(CountPages("two.dcx"), 2);
  EXPECT_THAT(Load("two.dcx", 1), LooksLike({"..#"}));
  EXPECT_EQ(Load("two.dcx", 2).Handle(), kErrNoSuchPage);
}

TEST_F(Pda, CutsInvertedRowsIntoRecords) {
  // A row is 20 bytes, so each record holds 51 whole rows. Sizes are in 1200ths of an inch: at 300
  // dpi, 160 pixels of 4 units give 00640.
  const std::string record = "1020" + std::string(1020, '\0');
  EXPECT_EQ(BytesOf(BlankPicture(160, 102), kFormatPda),
            "0000000000000640004080040\n" + record + record + "\x0B\x0C");
}

TEST_F(Pda, ReadsTheLongHeaderAndReversedBits) {
  // The final 1 puts the leftmost pixel in the lowest bit: 06 is binary 110, read from the right
  // as .##.
  const std::string header = "00000000000000180001200061\n";  // 18 x 12 units, 6 to a pixel
  const ScopedImage image = LoadBytes(header + "0001\x01" + "0001\x06" + "\x0B\x0C");
  ASSERT_THAT(image, LooksLike({"#..", ".##"}));
  EXPECT_EQ(image->horizontalDpi, 200);
}

TEST_F(Pda, LiesGiveACode) {
  const std::string file = BytesOf(BlankPicture(8, 2), kFormatPda);
  // Each text replaces as many characters, so the rest keeps its place; the last three falsify the
  // first record's length.
  const std::pair<std::size_t, std::string> lies[] = {
      {11, "9999900002001"}, {22, "00"}, {24, "2"}, {26, "9999"}, {26, "-001"}, {26, "0001"}};
  for (const auto& [offset, text] : lies) {
    EXPECT_EQ(LoadBytes(std::string(file).replace(offset, text.size(), text)).Handle(), kErrBadData)
        << text;
  }
}

TEST_F(Pda, RefusesAPageThatItsHeaderCannotDescribe) {
  // 24999 x 4 = 99996 still fits the header's five digits, 100000 does not.
  EXPECT_EQ(Save(BlankPicture(24999, 1), "page.pda", kFormatPdaT6), kOk);
  EXPECT_EQ(Save(BlankPicture(25000, 1), "page.pda", kFormatPdaT6), kErrBadArgument);
  const ScopedImage image = BlankPicture(8, 8);
  for (const int dpi : {12, 1201}) {
    image->verticalDpi = dpi;
    EXPECT_EQ(Save(image, "page.pda", kFormatPdaT6), kErrBadArgument) << dpi;
  }
}

}  // namespace
}  // namespace TavIpTest
