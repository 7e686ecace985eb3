// The kit's files against libtiff and netpbm: a round trip through the kit alone would hide any
// mistake that its reader and its writer share.

#include <string>
#include <vector>

#include <fmt/core.h>

#include "support/image_files.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;

// Uses every run code of both colours. Blank rows in between keep T.6 from coding around them.
PixelGrid EveryRunLength() {
  // The list holds 0 to 63 one by one and then 64 to 2624 in steps of 64, 105 lengths in all.
  std::vector<int> runs;
  for (int run = 0; run <= 2624; run += run < 64 ? 1 : 64) runs.push_back(run);
  // Row 2i is white for runs[i] pixels and then black for as many: with a run of 64, pixels 64 to
  // 127 are black. The longest ends at 5248, inside the width. The last row, 210, is black
  // throughout and is tested first, because y / 2 would be 105 there, one past the end of the
  // list.
  return PixelGrid::Where(5301, 2 * int(runs.size()) + 1, [&](int x, int y) {
    if (y == 2 * std::ssize(runs)) return true;
    return y % 2 == 0 && x >= runs[y / 2] && x < 2 * runs[y / 2];
  });
}

// Noise, coarse at the top and fine below, brings up every two-dimensional mode at both edges.
PixelGrid Noise(int width = 203) {
  const PixelGrid coarse = RandomGrid(width, 61, 1, 0.5, 9);
  const PixelGrid fine = RandomGrid(width, 61, 2);
  return PixelGrid::Where(width, 61,
                          [&](int x, int y) { return (y < 40 ? coarse : fine).IsBlack(x, y); });
}

using Witness = ImageFileTest;

TEST_F(Witness, LibtiffFilesLoadInEveryLayout) {
  const PixelGrid page = Noise();
  WritePbm("page.pbm", page);
  Run("pnmtotiff -none -miniswhite page.pbm >white.tif && "
      "pnmtotiff -none -minisblack page.pbm >black.tif");

  for (const char* coding : {"none", "g3:1d", "g3:1d:fill", "g4"}) {
    for (const char* byteOrder : {"-L", "-B"}) {
      for (const char* fillOrder : {"msb2lsb", "lsb2msb"}) {
        // An entry is the argument of -r followed by the input file. The page has 61 rows, so 1000
        // gives a single strip, 7 gives nine with 5 rows in the last, and 31 gives two, of 31 and
        // 30 rows.
        for (const char* strips : {"1000 white.tif", "7 white.tif", "31 black.tif"}) {
          const std::string command = fmt::format("tiffcp -c {} {} -f {} -r {} out.tif", coding,
                                                  byteOrder, fillOrder, strips);
          Run(command);
          EXPECT_THAT(Load("out.tif"), LooksLike(page)) << command;
        }
      }
    }
  }
}

TEST_F(Witness, EveryRunCodeThatLibtiffWritesIsRead) {
  const PixelGrid page = EveryRunLength();
  WritePbm("page.pbm", page);
  for (const std::string coding : {"-g3", "-g4"}) {
    Run("pnmtotiff " + coding + " page.pbm >page.tif");
    EXPECT_THAT(Load("page.tif"), LooksLike(page)) << coding;
  }
}

TEST_F(Witness, LibtiffReadsEveryCodingOfTheKit) {
  // A width of 203 leaves 5 unused bits in the last byte of a row, 128 fills its bytes exactly,
  // and 1 leaves a single pixel to a row.
  for (const PixelGrid& page : {EveryRunLength(), Noise(), Noise(128), Noise(1)}) {
    const ScopedImage image = Picture(page);
    for (const int format : {kFormatTiff, kFormatTiffT4, kFormatTiffT6, kFormatTiffMh}) {
      SCOPED_TRACE(fmt::format("format {}, width {}", format, page.Width()));
      // A failed save has to end the test here, since page.tif from the previous format would
      // still be there for tifftopnm to read.
      ASSERT_EQ(Save(image, "page.tif", format), kOk);
      Run("tifftopnm -quiet page.tif >page.pbm");
      EXPECT_EQ(m_folder.Read("errors"), "");
      EXPECT_THAT(ReadPbm("page.pbm"), LooksLike(page));
    }
  }
}

TEST_F(Witness, T6DataAreTheSameBytesAsLibtiffs) {
  const std::string ours = BytesOf(Picture(Noise()), kFormatTiffT6);
  // The input named saved is what BytesOf has just left in the folder, so this must follow it.
  // With 1000 rows to a strip the whole page is one strip, as the lambda below needs.
  Run("tiffcp -L -c g4 -r 1000 saved theirs.tif");
  const auto strip = [](const std::string& tiff) {
    // Tags 273 and 279 hold the offsets and byte counts of the strips. A TIFF entry has its value
    // field 8 bytes in, which is the number itself for a single strip but may be the position of a
    // list when there are more.
    return tiff.substr(NumberAt(tiff, TiffEntryOffset(tiff, 273) + 8, 4),
                       NumberAt(tiff, TiffEntryOffset(tiff, 279) + 8, 4));
  };
  EXPECT_EQ(strip(ours), strip(m_folder.Read("theirs.tif")));
}

TEST_F(Witness, NetpbmAndTheKitReadEachOthersBmpAndPcx) {
  const PixelGrid page = Noise(1003);
  ASSERT_EQ(Save(Picture(page), "ours.bmp", kFormatByExtension), kOk);
  ASSERT_EQ(Save(Picture(page), "ours.pcx", kFormatByExtension), kOk);
  Run("bmptopnm ours.bmp >bmp.pbm && pcxtoppm ours.pcx | ppmtopgm | pgmtopbm -threshold >pcx.pbm");
  EXPECT_THAT(ReadPbm("bmp.pbm"), LooksLike(page));
  EXPECT_THAT(ReadPbm("pcx.pbm"), LooksLike(page));

  // The kit takes the second colour of a PCX file to be white, so the palette is given.
  WritePbm("page.pbm", page);
  m_folder.Write("palette.ppm", "P3 2 1 255 0 0 0 255 255 255\n");
  Run("ppmtobmp page.pbm >theirs.bmp && "
      "pgmtoppm white page.pbm | ppmtopcx -palette palette.ppm >theirs.pcx");
  EXPECT_THAT(Load("theirs.bmp"), LooksLike(page));
  EXPECT_THAT(Load("theirs.pcx"), LooksLike(page));
}

TEST_F(Witness, PagesAppendedToALibtiffFileAreReadByBoth) {
  const std::vector pages{Noise(40), Noise(77), Noise(9)};
  WritePbm("first.pbm", pages[0]);
  // The -L matters: Append refuses a big-endian file with kErrBadData, as the last test shows.
  Run("pnmtotiff -g4 first.pbm >native.tif && tiffcp -L native.tif book.tif");
  ASSERT_EQ(Append(Picture(pages[1]), "book.tif", kFormatTiffT4), kOk);
  ASSERT_EQ(Append(Picture(pages[2]), "book.tif", kFormatTiffT6), kOk);

  EXPECT_EQ(CountPages("book.tif"), 3);
  for (int i = 0; i < 3; ++i) {
    Run(fmt::format("tiffcp -c none book.tif,{} one.tif && tifftopnm one.tif >one.pbm", i));
    EXPECT_THAT(ReadPbm("one.pbm"), LooksLike(pages[i]));
    EXPECT_THAT(Load("book.tif", i), LooksLike(pages[i]));
  }
  EXPECT_EQ(Load("book.tif", 3).Handle(), kErrNoSuchPage);
}

TEST_F(Witness, WhatTheKitCannotHandleIsRefused) {
  WritePbm("page.pbm", Noise());
  Run("pnmtotiff page.pbm >page.tif && tiffcp -c g3:2d page.tif 2d.tif && "
      "tiffcp -c lzw page.tif lzw.tif && tiffcp -B page.tif big.tif && "
      "ppmmake red 4 4 | pnmtotiff -truecolor >colour.tif");
  EXPECT_EQ(Load("2d.tif").Handle(), kErrCompression);
  EXPECT_EQ(Load("lzw.tif").Handle(), kErrCompression);
  EXPECT_EQ(Load("colour.tif").Handle(), kErrNotBitonal);

  const std::string bigEndian = m_folder.Read("big.tif");
  // Load accepts big-endian files, as the -B cases of the first test show, but Append does not,
  // and it must leave the bytes of a refused file as they were.
  EXPECT_EQ(Append(BlankPicture(8, 8), "big.tif", kFormatTiffT6), kErrBadData);
  EXPECT_EQ(m_folder.Read("big.tif"), bigEndian);
}

}  // namespace
}  // namespace TavIpTest
