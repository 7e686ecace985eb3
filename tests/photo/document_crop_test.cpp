#include <algorithm>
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

// The picture's outermost two rows and columns carry no edge, so a sheet that comes within a few
// pixels of a side is still bounded there. Only when it comes that close on all four sides is it
// taken for the noise of a picture without a sheet, and kept whole.
TEST(CropToDocument, CropsASheetThatComesWithinAFewPixelsOfThePicturesEdge) {
  struct Case {
    int pictureWidth;
    int left, top, right, bottom;
    int width, height;  // of the crop
  };
  for (const Case& c : {Case{400, 2, 30, 30, 30, 370, 245},
                        {400, 30, 2, 30, 30, 345, 270},
                        {400, 30, 30, 2, 30, 370, 245},
                        {400, 30, 30, 30, 2, 345, 270},
                        {400, 8, 8, 8, 8, 389, 289},
                        {400, 7, 7, 7, 7, 400, 300},
                        {403, 7, 7, 7, 7, 403, 300}}) {
    RawImage photo = SheetWithMargins(c.pictureWidth, 300, c.left, c.top, c.right, c.bottom);
    CropToDocument(photo);
    EXPECT_EQ(std::pair(photo.Width(), photo.Height()), std::pair(c.width, c.height))
        << c.pictureWidth << ": " << c.left << " " << c.top << " " << c.right << " " << c.bottom;
  }
}

// Edges in the last, partial bin of the histogram do not make a peak, so a right border within
// three pixels of the side of a picture 403 pixels wide is not found.
TEST(FindDocumentCorners, ARightBorderInThePartialLastBinIsNotFound) {
  EXPECT_EQ(FindDocumentCorners(SheetWithMargins(403, 300, 30, 30, 3, 30)).size(), 0u);
  EXPECT_EQ(FindDocumentCorners(SheetWithMargins(400, 300, 30, 30, 3, 30)).size(), 4u);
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
