#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/blur.h>
#include <tavip/photo/resize.h>
#include <tavip/photo/similarity.h>
#include <tavip/photo/statistics.h>

#include "support/document_photo.h"
#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

TEST(MeanAndDeviation, IsThatOfThePopulationAndNeverNaN) {
  const Statistics statistics = MeanAndDeviation(std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9});
  EXPECT_EQ(statistics.mean, 5);
  EXPECT_EQ(statistics.deviation, 2);
  for (int count = 0; count < 20; ++count) {
    EXPECT_NEAR(MeanAndDeviation(std::vector<double>(count, 0.7)).deviation, 0, 1e-7);
  }
}

TEST(Similarity, RanksPicturesAlsoBelowTwoHundredPixels) {
  for (const int side : {150, 400}) {
    const RawImage photo = DrawDocumentPhoto({.width = side, .height = side, .channels = 1});
    RawImage negative = photo;
    negative.Invert();
    EXPECT_NEAR(Similarity(photo, photo), 1, 1e-9);
    EXPECT_NEAR(Similarity(photo, negative), -1, 1e-3);
    EXPECT_NEAR(Similarity(photo, NoiseRaw(side, side)), 0, 0.2);
    EXPECT_EQ(Similarity(photo, UniformRaw(side, side, 9)), 0);
  }
}

TEST(Similarity, ComparesPicturesOfOneSizeByAThumbnailOfAHundredthOfTheLargerSide) {
  const struct {
    int width;
    int height;
    int factor;
  } cases[] = {{400, 400, 4}, {230, 450, 4}, {450, 230, 4}, {399, 300, 3}};
  for (const auto& [width, height, factor] : cases) {
    const RawImage a = DrawDocumentPhoto({.width = width, .height = height, .channels = 1});
    const RawImage b =
        DrawDocumentPhoto({.width = width, .height = height, .channels = 1, .clockwiseDegrees = 8});
    RawImage thumbnail;
    Reduce(b, factor, thumbnail);
    Blur5x5(thumbnail);
    EXPECT_EQ(Similarity(a, b), Similarity(a, thumbnail)) << width << " x " << height;
  }
}

TEST(Similarity, TakesOnlyGreyThumbnailsAndStaysInsideThem) {
  const RawImage photo = NoiseRaw(400, 200);
  EXPECT_NE(Similarity(photo, NoiseRaw(90, 90)), 0);
  for (const RawImage& other :
       {NoiseRaw(100, 50, 3), NoiseRaw(200, 50), NoiseRaw(500, 250), RawImage()}) {
    EXPECT_EQ(Similarity(photo, other), 0);
  }
}

}  // namespace
}  // namespace TavIpLib::Photo
