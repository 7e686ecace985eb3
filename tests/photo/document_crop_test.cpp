#include <algorithm>
#include <array>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/corner_finder.h>
#include <tavip/photo/document_crop.h>
#include <tavip/photo/drawing.h>
#include <tavip/photo/perspective_crop.h>

#include "support/document_photo.h"
#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

TEST(CropToDocument, HoldsTheSheetAndOnlyAHairlineOfGround) {
  RawImage photo = DrawDocumentPhoto({.clockwiseDegrees = 3, .tilt = 0.05});
  CropToDocument(photo);
  ASSERT_NEAR(photo.Width(), 565, 6);
  ASSERT_NEAR(photo.Height(), 425, 6);

  // The sheet's own margin is blank, so anything dark in it is ground.
  int ground = 0;
  for (int y = 0; y < photo.Height(); ++y) {
    for (int x = 0; x < photo.Width(); ++x) {
      const int depth = std::min({x, y, photo.Width() - 1 - x, photo.Height() - 1 - y});
      ground += IsInRange(depth, 5, 30) && *photo.Pixel(x, y) < 128;
    }
  }
  EXPECT_EQ(ground, 0);
}

TEST(CropToDocument, KeepsPicturesWithoutASheetAndSmallOnes) {
  const auto speck = [](int x, int y) { return x / 2 == 40 && y / 2 == 30 ? 0 : 200; };
  for (const RawImage& photo :
       {UniformRaw(200, 150, 90, 3), NoiseRaw(200, 150, 3, 50, 90), NoiseRaw(200, 150),
        NoiseRaw(200, 150, 3), PaintRaw(200, 150, speck),
        DrawDocumentPhoto({.width = 200, .height = 99, .channels = 1})}) {
    RawImage image = photo;
    CropToDocument(image);
    EXPECT_TRUE(SameRaw(image, photo));
  }
}

TEST(CropToDocument, TakesNoQuadrilateralFarLargerThanThePictureForASheet) {
  RawImage strokes(120, 100, kGrey);
  for (const RawSegment& line :
       {RawSegment{{42, 45}, {42, 60}}, {{91, 4}, {34, 94}}, {{45, 15}, {14, 57}}}) {
    DrawLine(strokes, line, kWhite, 1);
  }
  RawImage image = strokes;
  PerspectiveCrop(image, FindDocumentCorners(image));
  ASSERT_GT(image.PixelCount(), 2 * strokes.PixelCount());

  image = strokes;
  CropToDocument(image);
  EXPECT_TRUE(SameRaw(image, strokes));
}

// A white sheet on dark ground, with the given margins of ground around it.
RawImage SheetWithMargins(int width, int height, int left, int top, int right, int bottom) {
  return PaintRaw(width, height, [&](int x, int y) {
    return x >= left && y >= top && x < width - right && y < height - bottom ? 230 : 60;
  });
}

// The ground that a crop may keep beside each side of the sheet.
constexpr int kHairline = 3;

// The picture's outermost two rows and columns carry no edge, so a sheet that comes within a few
// pixels of a side is still bounded there. Only when it comes that close on all four sides is it
// taken for the noise of a picture without a sheet, and kept whole.
TEST(CropToDocument, CropsASheetThatComesWithinAFewPixelsOfThePicturesEdge) {
  constexpr int kPictureHeight = 300;
  struct Case {
    int pictureWidth;
    int left, top, right, bottom;
    bool keptWhole;
  };
  for (const Case& c : {Case{400, 2, 30, 30, 30, false},
                        {400, 30, 2, 30, 30, false},
                        {400, 30, 30, 2, 30, false},
                        {400, 30, 30, 30, 2, false},
                        {400, 8, 8, 8, 8, false},
                        {400, 7, 7, 7, 7, true},
                        {403, 7, 7, 7, 7, true}}) {
    SCOPED_TRACE(testing::Message() << c.pictureWidth << ": " << c.left << " " << c.top << " "
                                    << c.right << " " << c.bottom);
    RawImage photo =
        SheetWithMargins(c.pictureWidth, kPictureHeight, c.left, c.top, c.right, c.bottom);
    CropToDocument(photo);
    if (c.keptWhole) {
      EXPECT_EQ(std::pair(photo.Width(), photo.Height()),
                std::pair(c.pictureWidth, kPictureHeight));
      continue;
    }
    const int sheetWidth = c.pictureWidth - c.left - c.right;
    const int sheetHeight = kPictureHeight - c.top - c.bottom;
    EXPECT_THAT(photo.Width(),
                testing::AllOf(testing::Ge(sheetWidth), testing::Le(sheetWidth + 2 * kHairline)));
    EXPECT_THAT(photo.Height(),
                testing::AllOf(testing::Ge(sheetHeight), testing::Le(sheetHeight + 2 * kHairline)));
  }
}

// A border three pixels from the right side still lies in a whole bin of the edge histogram.
TEST(FindDocumentCorners, FindsTheCornersOfASheetThreePixelsFromTheRightSide) {
  constexpr int kWidth = 400, kHeight = 300, kMargin = 30, kRight = 3;
  constexpr int kTolerance = 6;  // As for the corners of a photographed sheet.
  const RawArray<RawPoint> found =
      FindDocumentCorners(SheetWithMargins(kWidth, kHeight, kMargin, kMargin, kRight, kMargin));
  ASSERT_EQ(found.size(), 4u);

  // The sheet's first and last columns and rows.
  const int left = kMargin, right = kWidth - kRight - 1;
  const int top = kMargin, bottom = kHeight - kMargin - 1;
  const std::array<RawPoint, 4> sheet{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    EXPECT_LE(SegmentLength({found[i], sheet[i]}), kTolerance) << "corner " << i;
  }
}

TEST(PackBilevelRows, SetsABitForPureWhiteAndPadsRowsWithZeros) {
  std::vector<std::uint8_t> buffer(26, 255);
  buffer[1] = 254;
  buffer[25] = 0;
  buffer.resize(PackBilevelRows(13, 2, buffer));
  EXPECT_THAT(buffer, testing::ElementsAre(0xBF, 0xF8, 0xFF, 0xF0));
  EXPECT_EQ(PackBilevelRows(13, 0, {}), 0u);
}

}  // namespace
}  // namespace TavIpLib::Photo
