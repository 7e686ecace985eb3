/*
 * Checks the kit's TIFF files: their exact layout, the loading of variants, and the codes for
 * damaged ones. Tests save a page, change single tags or numbers in its bytes, and load it again,
 * so a case differs from a good file only in what it names. Tests of page chains link directories
 * by hand or through appends, then run loads, counts and appends on them.
 */
#include <string>

#include <tavip/kit/formats/tiff_directory.h>

#include "support/file_size_limit.h"
#include "support/image_files.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;

// These follow from the layout of a first page: an 8-byte header, a 2-byte count and 13 entries of
// 12 bytes end at 166. The 4-byte link and two 8-byte resolutions then bring the strip to 186.
constexpr std::size_t kNextPageLink = 166;
constexpr std::size_t kXResolution = 170;
constexpr std::size_t kStrip = 186;
constexpr int kUnknownTag = 65000;

class Tiff : public ImageFileTest {
 protected:
  std::string File(int format) const { return BytesOf(Picture(m_page), format); }

  // The page's first `rows` rows, and white below them down to `height`.
  PixelGrid TopOfPage(int rows, int height) const {
    return PixelGrid::Where(m_page.Width(), height,
                            [&](int x, int y) { return y < rows && m_page.IsBlack(x, y); });
  }

  PixelGrid m_page = RandomGrid(43, 12, 5, 0.5, 4);
};

TEST_F(Tiff, HasAFixedLayout) {
  const ScopedImage image = Picture({"#........", ".#......#"});
  image->horizontalDpi = 204;
  image->verticalDpi = 98;
  const std::string file = BytesOf(image, kFormatTiff);

  EXPECT_EQ(file.substr(0, 10), std::string("II*\0\x08\0\0\0\x0D\0", 10));
  EXPECT_EQ(NumberAt(file, kXResolution, 4), 204u);
  EXPECT_EQ(NumberAt(file, kXResolution + 8, 4), 98u);
  // Black is 0 and the unused bits of a row are 1, so the second row's ninth pixel gives 7F.
  EXPECT_EQ(file.substr(kStrip),
            std::string("\x7F\xFF\xBF\x7FOstrem Research, Inc. Tiff Writer 2.00.00.00") + '\0');
}

TEST_F(Tiff, T4DataHaveAnEolBeforeEachRowAndSixAtTheEnd) {
  // The 45 bytes taken off the end are the writer's text and its NUL.
  const std::string file = BytesOf(Picture({"..", ".."}), kFormatTiffT4);
  // EOL 0111 EOL 0111, six EOLs.
  EXPECT_EQ(file.substr(kStrip, file.size() - kStrip - 45),
            std::string("\x00\x17\x00\x17\x00\x10\x01\x00\x10\x01\x00\x10\x01", 13));
}

TEST_F(Tiff, ConvertsDotsPerCentimetre) {
  const std::string file = WithNumber(File(kFormatTiff), kXResolution, 4, 118);
  // 118 x 2.54 is 299.72, and the load cuts it to 299.
  EXPECT_EQ(LoadBytes(WithTagValue(file, kTagResolutionUnit, 3))->horizontalDpi, 299);
}

TEST_F(Tiff, WithoutAPhotometricBlackIsZero) {
  // As saved, raw data have 0 for black and T.6 data 0 for white, so without the tag only the T.6
  // page comes back inverted.
  const auto load = [&](int format) {
    return LoadBytes(WithTagRenamed(File(format), kTagPhotometric, kUnknownTag));
  };
  EXPECT_THAT(load(kFormatTiff), LooksLike(m_page));
  EXPECT_THAT(
      load(kFormatTiffT6),
      LooksLike(PixelGrid::Where(43, 12, [&](int x, int y) { return !m_page.IsBlack(x, y); })));
}

TEST_F(Tiff, ReadsTwoShortStripPositionsFromTheirEntries) {
  std::string file = WithTagValue(BytesOf(Picture({"#.", ".#"}), kFormatTiff), kTagRowsPerStrip, 1);
  const auto setPair = [&](int tag, std::uint32_t first, std::uint32_t second) {
    // Two shorts fit in the entry's own 4-byte value field, the first in the low half. The strips
    // are listed in reverse, so the rows must come back swapped.
    const std::size_t entry = TiffEntryOffset(file, tag);
    file = WithNumber(WithNumber(file, entry + 2, 2, kTiffShort), entry + 4, 4, 2);
    file = WithNumber(file, entry + 8, 4, first | second << 16);
  };
  setPair(kTagStripOffsets, kStrip + 1, kStrip);
  setPair(kTagStripByteCounts, 1, 1);
  EXPECT_THAT(LoadBytes(file), LooksLike({".#", "#."}));
}

TEST_F(Tiff, T6DataThatEndEarlyLeaveWhiteBelow) {
  const std::string file = File(kFormatTiffT6);
  const std::string taller = WithTagValue(file, kTagImageLength, 20);
  EXPECT_THAT(LoadBytes(taller), LooksLike(TopOfPage(12, 20)));
  EXPECT_THAT(LoadBytes(WithTagValue(taller, kTagRowsPerStrip, 20)), LooksLike(TopOfPage(12, 20)));

  // Without an end mark too: what follows the strip is not taken for rows.
  const ScopedImage cut = LoadBytes(WithTagValue(file, kTagStripByteCounts, 40));
  ASSERT_TRUE(cut);
  // Finds how many rows survived the cut. If no count from 1 to 11 matches, the loop ends at 12
  // and the check below fails.
  int rows = 1;
  while (rows < 12 && PixelGrid(cut) != TopOfPage(rows, 12)) ++rows;
  EXPECT_LT(rows, 12);

  // Eight rows of V0 codes, the last byte of the file: a count beyond it, or none, tells of a cut.
  std::string last = BytesOf(BlankPicture(5, 8), kFormatTiffT6).substr(0, kStrip) + '\xFF';
  for (const int tag : {kTagImageLength, kTagRowsPerStrip}) last = WithTagValue(last, tag, 9);
  EXPECT_THAT(LoadBytes(WithTagValue(last, kTagStripByteCounts, 1)), LooksLike(PixelGrid(5, 9)));
  for (const std::uint32_t count : {2, 0}) {
    EXPECT_EQ(LoadBytes(WithTagValue(last, kTagStripByteCounts, count)).Handle(), kErrBadData);
  }
}

TEST_F(Tiff, LiesGiveACode) {
  const std::string raw = File(kFormatTiff);
  const std::string t4 = File(kFormatTiffT4);
  const std::string t6 = File(kFormatTiffT6);
  // Some lies are chosen to slip past narrow arithmetic: 0x10000 + 43 has the true width in its
  // low 16 bits, and 0xFFFFFFF0 plus the strip's size wraps past 32 bits. Others miss by one: 12
  // raw rows of 6 bytes need 72, not 71.
  const std::pair<const char*, std::string> lies[] = {
      {"width 0", WithTagValue(raw, kTagImageWidth, 0)},
      {"width 32768", WithTagValue(t6, kTagImageWidth, 32768)},
      {"width past 16 bits", WithTagValue(raw, kTagImageWidth, 0x10000 + 43)},
      {"height past 16 bits", WithTagValue(raw, kTagImageLength, 0x10000 + 12)},
      {"narrower than the data", WithTagValue(t6, kTagImageWidth, 2)},
      {"too few strips", WithTagValue(t4, kTagRowsPerStrip, 5)},
      {"no rows in a strip", WithTagValue(raw, kTagRowsPerStrip, 0)},
      {"short raw strip", WithTagValue(raw, kTagStripByteCounts, 71)},
      {"short T.4 strip", WithTagValue(t4, kTagStripByteCounts, 30)},
      {"strip outside", WithTagValue(t6, kTagStripOffsets, 0xFFFFFFF0)},
      {"no byte counts", WithTagRenamed(raw, kTagStripByteCounts, kUnknownTag)},
      {"strip count", WithNumber(t6, TiffEntryOffset(t6, kTagStripOffsets) + 4, 4, 0x7FFFFFFF)},
      {"palette", WithTagValue(raw, kTagPhotometric, 3)},
      {"resolution n/0", WithNumber(raw, kXResolution + 4, 4, 0)},
      {"directory outside", WithNumber(raw, 4, 4, 0xFFFFFFFF)},
  };
  for (const auto& [lie, file] : lies) EXPECT_EQ(LoadBytes(file).Handle(), kErrBadData) << lie;
}

TEST_F(Tiff, ALoopingChainIsRefusedByEveryOperation) {
  const ScopedImage image = Picture(m_page);
  for (int page = 0; page < 3; ++page) ASSERT_EQ(Append(image, "book.tif", kFormatTiffT6), kOk);
  const std::string book = m_folder.Read("book.tif");
  const std::uint32_t second = NumberAt(book, kNextPageLink, 4);
  const std::uint32_t third = NumberAt(book, second + kNextPageLink - 8, 4);
  // The link lies 158 bytes into a directory. The third page now leads back to the second, so a
  // walk that waits for a link of 0 would never end.
  const std::string loop = WithNumber(book, third + kNextPageLink - 8, 4, second);
  m_folder.Write("book.tif", loop);

  EXPECT_EQ(Load("book.tif", 5).Handle(), kErrBadData);
  EXPECT_EQ(CountPages("book.tif"), kErrBadData);
  EXPECT_EQ(Append(image, "book.tif", kFormatTiffT6), kErrBadData);
  EXPECT_EQ(m_folder.Read("book.tif"), loop);
}

TEST_F(Tiff, AFailedAppendLeavesTheFileAsItWas) {
  // This also leaves the page in the file "saved", which the append below extends.
  const std::string before = File(kFormatTiffT6);
  const ScopedImage image = Picture(m_page);
  const int result = [&] {
    // A page's directory alone takes 162 bytes, so 100 more cannot hold the append. The limit
    // object is gone before the file is read back.
    const FileSizeLimit fullDisk(before.size() + 100);
    return Append(image, "saved", kFormatTiffT6);
  }();
  EXPECT_EQ(result, kErrFileWrite);
  EXPECT_EQ(m_folder.Read("saved"), before);
}

TEST_F(Tiff, CountingStopsAtAThousandPages) {
  const std::string page = File(kFormatTiffT6);
  // Offsets in a directory count from the start of the file, so each copy shares the first page's
  // strip and loads as the same picture.
  const std::string directory = page.substr(8, kNextPageLink - 8) + std::string(4, '\0');
  std::string book = page;
  // Each pass points the last link at the end of the book and adds a directory there, whose own
  // link is the new last 4 bytes. That makes 1002 pages, so index 1001 is the last.
  for (std::size_t link = kNextPageLink, i = 0; i < 1001; ++i, link = book.size() - 4) {
    book = WithNumber(book, link, 4, book.size()) + directory;
  }
  m_folder.Write("book.tif", book);
  EXPECT_EQ(CountPages("book.tif"), 1000);
  EXPECT_THAT(Load("book.tif", 1001), LooksLike(m_page));
}

}  // namespace
}  // namespace TavIpTest
