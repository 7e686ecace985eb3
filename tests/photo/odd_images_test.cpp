/*
 * Runs the photo operations on pictures too small for them. LimitedOperations holds the calls that
 * must leave such a picture as it is, and the first test compares their results with the input.
 * ExpectNoTinyImageIsLost adds further calls to that table, goes down to 0 x 0 pixels and checks
 * only that an image is empty afterwards exactly if it was before. The last test runs it twice,
 * under the limits and without them.
 */
#include <functional>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/adaptive_binarise.h>
#include <tavip/photo/auto_perspective.h>
#include <tavip/photo/blur.h>
#include <tavip/photo/canny.h>
#include <tavip/photo/capture_quality.h>
#include <tavip/photo/content_crop.h>
#include <tavip/photo/corner_finder.h>
#include <tavip/photo/document_crop.h>
#include <tavip/photo/drawing.h>
#include <tavip/photo/morphology.h>
#include <tavip/photo/resize.h>
#include <tavip/photo/similarity.h>
#include <tavip/photo/tone.h>
#include <tavip/photo/turn.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

using Operations = std::map<std::string, std::function<void(RawImage&)>>;

// An operation belongs here only if it gives up on a picture outside the limits; one that works at
// any size goes into the list of ExpectNoTinyImageIsLost.
Operations LimitedOperations() {
  return {{"grey", [](RawImage& image) { image.ToGrey(); }},
          {"document", CropToDocument},
          {"perspective", AutoPerspective},
          {"binarise", [](RawImage& image) { AdaptiveBinariseByPercent(image, 0, 20, true); }},
          {"threshold", [](RawImage& image) { ApplyGlobalThreshold(image, -1); }},
          {"tone", [](RawImage& image) { AdjustBrightnessContrast(image, 40, 0); }},
          {"enlarge", [](RawImage& image) { ResizeBilinear(image, 7, 1); }},
          {"narrow", [](RawImage& image) { ResizeBilinear(image, 1, 0); }},
          {"rotate", [](RawImage& image) { Rotate(image, 90); }},
          {"content", [](RawImage& image) { CropToContent(image, 0.5, 0); }},
          {"scores",
           [](RawImage& image) {
             WeightedQuality(image, {1, 2, 3}, {1, 1, 1});
           }},
          {"similarity", [](RawImage& image) { Similarity(image, image); }}};
}

TEST(OddImages, OutsideTheLimitsTheyStayAsTheyAre) {
  // A single side of 99 is enough, whichever it is, as the least side allowed is 100.
  for (const RawImage& picture : {NoiseRaw(99, 120), NoiseRaw(120, 99, 4)}) {
    for (const auto& [name, operation] : LimitedOperations()) {
      RawImage image = picture;
      operation(image);
      EXPECT_TRUE(SameRaw(image, picture)) << name;
    }
  }
}

// The sanitizers see to the rest.
void ExpectNoTinyImageIsLost() {
  Operations operations = LimitedOperations();
  // A map's insert skips a key it already has, so an added operation that reuses a name would
  // silently not run.
  operations.insert(
      {{"blur", Blur5x5},
       {"range", LocalRangeEdgeMap},
       {"canny", CannyEdges},
       {"chamfer", ChamferDistance},
       {"half turn", HalfTurn},
       {"dilate", [](RawImage& image) { DilateBox(image, 1'000'000); }},
       {"holes", [](RawImage& image) { FillWhiteHoles(image, 0); }},
       {"map", [](RawImage& image) { ApplyColourMap(image, 1, RawImage(9, 9, 1).Bytes()); }},
       {"line", [](RawImage& image) {
          DrawLine(image, {{-3, 9}, {9, -2}}, 7, 2);
        }}});
  for (const int width : {0, 1, 2, 3, 6}) {
    for (const int height : {0, 1, 2, 5}) {
      for (const int channels : {1, 3, 4}) {
        for (const auto& [name, operation] : operations) {
          RawImage image = NoiseRaw(width, height, channels);
          operation(image);
          EXPECT_EQ(image.IsEmpty(), width * height == 0) << name;
        }
      }
    }
  }
}

TEST(OddImages, TinyOnesAreSafeWithAndWithoutLimits) {
  ExpectNoTinyImageIsLost();
  // The guard needs a name: a temporary would end with its own statement, before the second run.
  const ScopedNoPhotoLimits noLimits;
  ExpectNoTinyImageIsLost();
}

}  // namespace
}  // namespace TavIpLib::Photo
