#include <climits>
#include <vector>

#include <tavip/kit/api/kit.h>

#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using PixelAccess = KitTest;
using Bytes = std::vector<std::uint8_t>;

TEST_F(PixelAccess, WritingWhitensThePaddingAndReadingStopsAtTheEnd) {
  const auto page = BlankPicture(12, 3);
  Bytes black(4, 0);
  EXPECT_EQ(WriteImageBytes(page.Handle(), 3, 3, black.data()), kOk);
  EXPECT_EQ(black, Bytes(4, 0));
  EXPECT_EQ(WriteImageBytes(page.Handle(), 0, 2, black.data()), kOk);
  EXPECT_EQ(black, (Bytes{0, 0x0F, 0, 0}));

  Bytes all(6);
  EXPECT_EQ(ReadImageBytes(page.Handle(), 0, 0, all.data()), kOk);
  EXPECT_EQ(all, (Bytes{0, 0x0F, 0xFF, 0x0F, 0, 0x0F}));
  EXPECT_EQ(ReadImageBytesCount(page.Handle(), 4, INT_MAX, all.data()), 2);
  EXPECT_EQ(ReadImageRows(page.Handle(), 1, 0, black.data()), kOk);
  EXPECT_EQ(black, (Bytes{0xFF, 0x0F, 0, 0x0F}));
}

TEST_F(PixelAccess, RangesOutsideTheImageAreRefused) {
  const auto page = BlankPicture(16, 4);
  const int image = page.Handle();
  char byte = 0;
  EXPECT_THAT((std::vector{ReadImageBytes(image, 8, 0, &byte), ReadImageBytes(image, 0, 1, nullptr),
                           ZRM_WriteBytes(image, INT_MAX, INT_MAX, &byte),
                           ZRM_ReadBytes(image, -1, 1, &byte), LoadImage(image, 3, 2, &byte),
                           WriteImageRows(image, 1, INT_MAX, &byte),
                           FileCommand(image, kCommandReadBytes, 7, 2, &byte, nullptr),
                           FileCommand(image, 7, 0, 0, nullptr, nullptr)}),
              testing::Each(kErrBadArgument));
}

}  // namespace
}  // namespace Ostrem
