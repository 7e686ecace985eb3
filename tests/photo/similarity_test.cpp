/*
 * Checks the score that compares two pictures, and the mean and deviation from statistics.h. The
 * score runs from 1 for equal pictures to -1 for a negative, with 0 both for unrelated pictures
 * and for pairs that are not compared.
 */
#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  // The squared differences add up to 32, and 32 / 8 = 4; dividing by 7 would give about 2.14.
  EXPECT_EQ(statistics.deviation, 2);
  for (int count = 0; count < 20; ++count) {
    // Rounding can push the variance of equal values just below 0, whose root is NaN, and a NaN
    // fails this check. A count of 0 has to give 0 too.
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
    // A uniform picture has no deviation to divide by, so its score is set to exactly 0.
    EXPECT_EQ(Similarity(photo, UniformRaw(side, side, 9)), 0);
  }
}

// Pictures of one size are compared at a scale that follows their size, smoothed, so that a pair
// scores alike whatever the resolution it was taken at, and noise from pixel to pixel hardly
// counts.
TEST(Similarity, ScoresAPairAlikeAtAnyResolutionAndHardlyHeedsNoise) {
  std::vector<double> turnedALittle;
  for (const int side : {150, 300, 600, 1200}) {
    const auto photo = [&](double degrees, int noise) {
      return DrawDocumentPhoto({.width = side,
                                .height = side,
                                .channels = 1,
                                .clockwiseDegrees = degrees,
                                .noise = noise});
    };
    const RawImage clean = photo(0, 0);
    turnedALittle.push_back(Similarity(clean, photo(4, 0)));
    // back() is the score for 4 degrees at this same side, so it has to be stored first.
    EXPECT_LT(Similarity(clean, photo(8, 0)), turnedALittle.back()) << side;
    EXPECT_GT(Similarity(clean, photo(0, 60)), 0.98) << side;
  }
  const auto [least, most] = std::ranges::minmax(turnedALittle);
  EXPECT_LT(most - least, 0.02);
}

TEST(Similarity, TakesOnlyGreyThumbnailsAndStaysInsideThem) {
  const RawImage photo = NoiseRaw(400, 200);
  // A refused pair scores exactly 0, so any other value shows that these two were compared.
  EXPECT_NE(Similarity(photo, NoiseRaw(90, 90)), 0);
  for (const RawImage& other :
       {NoiseRaw(100, 50, 3), NoiseRaw(200, 50), NoiseRaw(500, 250), RawImage()}) {
    EXPECT_EQ(Similarity(photo, other), 0);
  }
}

}  // namespace
}  // namespace TavIpLib::Photo
