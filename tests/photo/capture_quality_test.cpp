/*
 * Checks the scores that judge a captured document: glare, squareness and coverage, each a whole
 * percentage. The corner scores take corners that were found beforehand, while the capture scores
 * start from a reduced copy and may go back to the full photo, updating the state and corners of
 * the CaptureImage as they do. WeightedQuality blends several scores into one, and CheckQuality
 * holds each against a minimum and hands back the corners it used.
 */
#include <algorithm>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/capture_quality.h>
#include <tavip/photo/corner_finder.h>

#include "support/document_photo.h"
#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

TEST(GlareScore, IsTheShareOfBrightPixelsInOneSpot) {
  // The spot has a radius of 6, and needs 3 pixels.
  const auto score = [](std::initializer_list<int> columns) {
    RawImage image = UniformRaw(200, 100, 251);
    for (const int x : columns) *image.Pixel(x, 50) = 252;
    return GlareScore(image);
  };
  EXPECT_EQ(score({}), 0);
  EXPECT_EQ(score({100, 101}), 0);
  // The columns average 100. Those at a distance of 5 count and those at 6 do not, so 3 of 5
  // bright pixels make 60.
  EXPECT_EQ(score({94, 95, 100, 105, 106}), 60);
}

TEST(CaptureQuality, SumsDoNotOverflowOnLargePhotos) {
  RawImage white(6000, 4000, 1);
  // The area is 5999 x 3999 = 23,990,001, and a hundred times that no longer fits a signed 32-bit
  // integer. The share of 99.96 % is cut to 99.
  EXPECT_EQ(CoverageOfCorners(white, {{0, 0}, {5999, 0}, {5999, 3999}, {0, 3999}}), 99);

  // The x of these pixels add up to more than 2^32; the spot of radius 900 holds just under 6 % of
  // them.
  white.Create(30000, 60, 1);
  white.Invert();
  EXPECT_EQ(GlareScore(white), 5);
}

TEST(CornerScores, JudgeAnglesAndAreaOfCornersInsideTheImage) {
  const RawImage image(1000, 800, 1);
  const struct {
    RawArray<RawPoint> corners;
    int squareness;
    int coverage;
  } cases[] = {{{{0, 0}, {999, 0}, {999, 799}, {0, 799}}, 100, 99},
               {{{50, 0}, {550, 0}, {500, 500}, {0, 500}}, 68, 31},
               {{{300, 0}, {800, 0}, {500, 500}, {0, 500}}, 1, 31},
               {{{0, 0}, {0, 0}, {500, 500}, {0, 500}}, 0, 15},
               {{{0, 0}, {1000, 0}, {999, 799}, {0, 799}}, 0, 0},
               {{}, 0, 0}};
  // Coverage is cut, not rounded: 500 x 500 of 1000 x 800 is 31.25 %, and the triangle left by a
  // repeated corner is 15.6 %, giving 15. A corner at x = 1000 is already outside, as the last
  // column is 999, and makes both scores 0.
  for (const auto& [corners, squareness, coverage] : cases) {
    EXPECT_EQ(SquarenessOfCorners(image, corners), squareness);
    EXPECT_EQ(CoverageOfCorners(image, corners), coverage);
  }
}

using CornerScore = int (*)(const RawImage& image, const RawArray<RawPoint>& corners);
using CaptureScore = int (*)(CaptureImage& capture, const RawImage& photo);

// Scores a document photo whose reduced copy, 300 x 300, has the sheet at `corners` and scores
// `estimate` there. A trusted estimate stands, with those corners; any other is scored again on the
// photo itself, with the corners found there.
void ExpectScoredOnTheCopyOnlyWhenTrusted(const RawArray<RawPoint>& corners, int estimate,
                                          bool trusted, CornerScore scoreCorners,
                                          CaptureScore scoreCapture) {
  const RawImage photo = DrawDocumentPhoto();
  const RawArray<RawPoint> cornersOfPhoto = FindDocumentCorners(photo);
  CaptureImage capture{.image = RawImage(300, 300, 1),
                       .state = CaptureImage::State::kReducedCorners,
                       .corners = corners};
  // Guards the premise: if the copy did not score the estimate, the checks below would say nothing
  // about the threshold.
  ASSERT_EQ(scoreCorners(capture.image, corners), estimate);
  const int score = scoreCapture(capture, photo);
  if (trusted) {
    EXPECT_EQ(score, estimate);
    EXPECT_EQ(capture.state, CaptureImage::State::kReducedCorners);
    EXPECT_TRUE(std::ranges::equal(capture.corners, corners));
  } else {
    EXPECT_EQ(score, scoreCorners(photo, cornersOfPhoto));
    EXPECT_EQ(capture.state, CaptureImage::State::kFullCorners);
    EXPECT_TRUE(std::ranges::equal(capture.corners, cornersOfPhoto));
  }
}

TEST(CaptureSquareness, TrustsTheReducedCopyFrom85Up) {
  for (const auto& [shift, estimate] : {std::pair{9, 85}, {10, 84}}) {
    SCOPED_TRACE(estimate);
    // A parallelogram leaning by 9 or 10 in 200.
    ExpectScoredOnTheCopyOnlyWhenTrusted(
        {{50, 50}, {250, 50}, {250 + shift, 250}, {50 + shift, 250}}, estimate, estimate == 85,
        SquarenessOfCorners, CaptureSquareness);
  }
}

TEST(CaptureCoverage, TrustsTheReducedCopyFrom50Up) {
  // 225 x 200 of 90,000 pixels is exactly 50 %; 224 x 200 is 49.8 %, which is cut to 49 and so
  // falls short.
  for (const auto& [width, estimate] : {std::pair{225, 50}, {224, 49}}) {
    SCOPED_TRACE(estimate);
    // A rectangle 200 high on a copy of 300 x 300 covers 2/9 of a percent for each column.
    ExpectScoredOnTheCopyOnlyWhenTrusted({{50, 50}, {50 + width, 50}, {50 + width, 250}, {50, 250}},
                                         estimate, estimate == 50, CoverageOfCorners,
                                         CaptureCoverage);
  }
}

TEST(WeightedQuality, FallsWithGlareAndSlantAndSkipsWhatItCannotUse) {
  const RawImage plain = DrawDocumentPhoto();
  const RawImage slanted = DrawDocumentPhoto({.tilt = 0.08});
  const RawImage glaring = DrawDocumentPhoto({.glareRadius = 20});
  const RawArray<int> tests = {kTestGlare, kTestSquareness};
  EXPECT_EQ(WeightedQuality(plain, tests, {1, 3}), 100);
  EXPECT_LT(WeightedQuality(slanted, tests, {1, 3}), 85);
  // Glare adds 0 with weight 1 and squareness 100 with weight 3: 300 / 4 = 75.
  EXPECT_EQ(WeightedQuality(glaring, tests, {1, 3}), 75);

  EXPECT_EQ(WeightedQuality(glaring, {kTestGlare, 9}, {50, 50}), 0);
  // Test 9 is unknown and drops out with its weight, and glare weighs nothing. With no weight left
  // the quality is 100, as it is below, where the numbers of tests and weights differ.
  EXPECT_EQ(WeightedQuality(glaring, {kTestGlare, 9}, {0, 50}), 100);
  EXPECT_EQ(WeightedQuality(glaring, tests, {1}), 100);
}

TEST(CheckQuality, NamesTheFirstFailureAndLooksCloserOnlyAtPoorScores) {
  RawArray<RawPoint> corners;
  const RawImage small = DrawDocumentPhoto({.sheetShare = 0.6});
  // The unknown test 9 is passed over despite its minimum of 100. Coverage is 0.6 x 0.6 = 36 %,
  // under 50, and the result is its place in the list, counted from 0.
  EXPECT_EQ(CheckQuality(small, {9, kTestCoverage, kTestGlare}, {100, 50, 101}, corners), 1);
  EXPECT_TRUE(std::ranges::equal(corners, FindDocumentCorners(small)));
  EXPECT_EQ(DocumentCoverage(small), 36);

  const PhotoScene large{.sheetShare = 0.8};
  EXPECT_EQ(CheckQuality(DrawDocumentPhoto(large), {kTestCoverage}, {50}, corners), kNoTestFailed);
  ASSERT_EQ(corners.size(), 4u);
  // A multiple of 5 is what a corner scaled up from the reduced copy gives, hence also the wide
  // tolerance of 25 below.
  EXPECT_EQ(corners[2].x % 5, 0);
  EXPECT_LT(SegmentLength({corners[2], SheetCorners(large)[2]}), 25);

  EXPECT_EQ(CheckQuality(small, {kTestGlare}, {}, corners), kNoTestFailed);
  // The corners of the call before must not survive a call whose minimums do not match its tests.
  EXPECT_TRUE(corners.empty());
}

}  // namespace
}  // namespace TavIpLib::Photo
