/*
 * Reads and writes the packed rows of an image by bytes, by rows and through FileCommand, which
 * takes a command number and two numeric arguments. A set bit is white, and a row whose width is
 * no multiple of 8 ends in padding bits. The tests fix what happens to that padding, where a range
 * has to end, and how the progress callback is installed and removed.
 */
#include <climits>
#include <cstdint>
#include <tuple>
#include <vector>

#include <tavip/kit/api/kit.h>
#include <tavip/kit/core/progress.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using PixelAccess = KitTest;
using Bytes = std::vector<std::uint8_t>;

TEST_F(PixelAccess, WritingWhitensThePaddingAndReadingStopsAtTheEnd) {
  const auto page = BlankPicture(12, 3);
  Bytes black(4, 0);
  // The arguments are an offset and a count. Bytes 3 to 5 begin in the middle of row 1, and the
  // caller's buffer stays as it was.
  EXPECT_EQ(WriteImageBytes(page.Handle(), 3, 3, black.data()), kOk);
  EXPECT_EQ(black, Bytes(4, 0));
  // This write begins at the start of a row, and now the padding is whitened in the caller's
  // buffer too: 12 pixels leave four bits, hence 0x0F.
  EXPECT_EQ(WriteImageBytes(page.Handle(), 0, 2, black.data()), kOk);
  EXPECT_EQ(black, (Bytes{0, 0x0F, 0, 0}));

  Bytes all(6);
  // A count of 0 reads up to the end. Byte 2 is still 0xFF because neither write touched it.
  EXPECT_EQ(ReadImageBytes(page.Handle(), 0, 0, all.data()), kOk);
  EXPECT_EQ(all, (Bytes{0, 0x0F, 0xFF, 0x0F, 0, 0x0F}));
  // Gives the number of bytes copied: from offset 4 of 6 there are two, whatever the count.
  EXPECT_EQ(ReadImageBytesCount(page.Handle(), 4, INT_MAX, all.data()), 2);
  EXPECT_EQ(ReadImageRows(page.Handle(), 1, 0, black.data()), kOk);
  EXPECT_EQ(black, (Bytes{0xFF, 0x0F, 0, 0x0F}));
}

TEST_F(PixelAccess, RangesOutsideTheImageAreRefused) {
  const auto page = BlankPicture(16, 4);
  const int image = page.Handle();
  // One byte is enough, as a refused call must not write. The image has 8 bytes in 4 rows, so
  // offset 8 is past the end even with a count of 0, and 7 + 2 or 3 + 2 rows reach too far.
  // INT_MAX twice would overflow a plain sum.
  char byte = 0;
  EXPECT_THAT((std::vector{ReadImageBytes(image, 8, 0, &byte), ReadImageBytes(image, 0, 1, nullptr),
                           ZRM_WriteBytes(image, INT_MAX, INT_MAX, &byte),
                           ZRM_ReadBytes(image, -1, 1, &byte), LoadImage(image, 3, 2, &byte),
                           WriteImageRows(image, 1, INT_MAX, &byte),
                           FileCommand(image, kCommandReadBytes, 7, 2, &byte, nullptr),
                           FileCommand(image, 7, 0, 0, nullptr, nullptr)}),
              testing::Each(kErrBadArgument));
}

TEST_F(PixelAccess, FileCommandsWhitenThePaddingAndReverseEveryByteOfTheRow) {
  const auto page = Picture({"#.......#...", "........#..."});
  const int image = page.Handle();
  // Column 8 goes to 15, which lies right of the width, and comes back only if it stays black.
  EXPECT_EQ(FileCommand(image, kCommandReverseBits, 0, 0, nullptr, nullptr), kOk);
  // The bits turn round within each byte, so column 0 goes to 7.
  EXPECT_THAT(page, LooksLike({".......#....", "............"}));
  EXPECT_FALSE(HasWhitePadding(*page));
  EXPECT_EQ(FileCommand(image, kCommandWhitenPadding, 0, 0, nullptr, nullptr), kOk);
  EXPECT_TRUE(HasWhitePadding(*page));
  // Column 7 returns to 0, but what stood in column 8 was lost when the padding was whitened.
  ReverseRowBits(*page);
  EXPECT_THAT(page, LooksLike({"#...........", "............"}));

  for (const int command : {kCommandWhitenPadding, kCommandReverseBits, kCommandRunHistogram}) {
    EXPECT_EQ(FileCommand(0, command, 0, 0, nullptr, nullptr), kErrBadHandle) << command;
  }
}

TEST_F(PixelAccess, FileCommandsCountRunsAndInstallTheProgressCallback) {
  const auto page = Picture({"#.##.###", "###....."});
  std::uint32_t counts[4] = {9, 9, 9, 9};
  // Asks for runs of 1 to 3 pixels, so three counters are filled and the fourth keeps its 9. The
  // runs counted are the inner ones of the first row, one white, two black, one white; runs that
  // touch an end of a row are left out.
  EXPECT_EQ(FileCommand(page.Handle(), kCommandRunHistogram, 1, 3, counts, nullptr), kOk);
  EXPECT_THAT(counts, testing::ElementsAre(2, 1, 0, 9));
  EXPECT_EQ(FileCommand(page.Handle(), kCommandRunHistogram, 3, 1, counts, nullptr),
            kErrBadArgument);

  // Needs no image. The status goes to the user block, and the answer of 0 cancels.
  ProgressStatus status;
  // Answers 0 only if the status block was passed on and already held the same image, code and
  // step as the arguments. The 0 from ReportProgress below thus proves the block was filled before
  // the call.
  const ProgressProc cancel = [](void* block, int code, int step, ImageHandle image) {
    const auto* told = static_cast<const ProgressStatus*>(block);
    return int(!told || told->image != image || told->code != code || told->step != step);
  };
  EXPECT_EQ(FileCommand(0, kCommandSetProgress, 0, 0, reinterpret_cast<void*>(cancel), &status),
            kOk);
  EXPECT_EQ(ReportProgress(7, 17, 3), 0);
  EXPECT_EQ(std::tuple(status.image, status.code, status.step), std::tuple(7, 17, 3));
  // Takes the callback out before status goes out of scope. A report then answers 1, to carry on,
  // and leaves the old block alone.
  EXPECT_EQ(FileCommand(0, kCommandSetProgress, 0, 0, nullptr, nullptr), kOk);
  EXPECT_EQ(ReportProgress(7, 17, 4), 1);
  EXPECT_EQ(status.step, 3);
}

}  // namespace
}  // namespace Ostrem
