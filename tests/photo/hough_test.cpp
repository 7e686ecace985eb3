#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/adaptive_binarise.h>
#include <tavip/photo/blur.h>
#include <tavip/photo/canny.h>
#include <tavip/photo/drawing.h>
#include <tavip/photo/hough.h>
#include <tavip/photo/morphology.h>
#include <tavip/photo/random.h>

#include "support/document_photo.h"
#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

TEST(Shuffle, GivesTheSamePermutationWhateverWasDrawnBefore) {
  RawArray<int> sorted;
  for (int i = 0; i < 50; ++i) sorted.Push(i);
  RawArray<int> first = sorted;
  RawArray<int> second = sorted;
  Shuffle(first);
  EXPECT_EQ(Random(1), 0);
  Shuffle(second);
  EXPECT_TRUE(std::ranges::equal(first, second));
  EXPECT_TRUE(std::ranges::is_permutation(first, sorted));
  EXPECT_FALSE(std::ranges::is_sorted(first));
}

TEST(TraceSegments, CollectsLongRunsOnOrBesideTheLineAndErasesAllRuns) {
  RawImage image = PaintRaw(40, 9, [](int x, int y) {
    return (y == 3 && IsInRange(x, 2, 7)) || (y == 4 && IsInRange(x, 20, 24)) ? 255 : 0;
  });
  RawArray<RawSegment> segments;
  TraceSegments(image, segments, {0, 4}, {2'000'000'000, 4}, 5);
  EXPECT_THAT(segments, testing::ElementsAre(RawSegment{{2, 3}, {8, 4}}));
  EXPECT_TRUE(SameRaw(image, UniformRaw(40, 9, 0)));
}

TEST(HoughSegments, ALevelLineGivesOneSegment) {
  RawImage image(500, 200, 1);
  DrawLine(image, {{180, 100}, {480, 100}}, 255, 1);
  RawArray<RawSegment> segments = {{{1, 1}, {2, 2}}};
  HoughSegments(image, segments, 2);
  EXPECT_THAT(segments, testing::ElementsAre(RawSegment{{180, 100}, {481, 100}}));
}

TEST(HoughSegments, FollowsBoldLinesInAnyDirection) {
  for (const RawSegment line : {RawSegment{{60, 180}, {60, 480}},
                                {{180, 123}, {480, 296}},
                                {{151, 180}, {324, 480}},
                                {{300, 20}, {80, 282}}}) {
    RawImage image(500, 500, 1);
    DrawLine(image, line, 255, 2);
    RawImage surroundings = image;
    DrawLine(surroundings, line, 255, 5);
    RawArray<RawSegment> segments;
    HoughSegments(image, segments, 2);

    int longest = 0;
    for (const RawSegment& segment : segments) {
      EXPECT_TRUE(*surroundings.Pixel(segment.a.x, segment.a.y) &&
                  *surroundings.Pixel(segment.b.x, segment.b.y));
      longest = std::max(longest, SegmentLength(segment));
    }
    EXPECT_GT(longest, SegmentLength(line) / 2) << line.a;
  }
}

// The centre lines of a photo's borders and text, as the perspective correction sees them.
RawImage CentreLines(const PhotoScene& scene) {
  RawImage image = DrawDocumentPhoto(scene);
  image.ToGrey();
  Blur5x5(image);
  CannyEdges(image);
  DilateBox(image, 4);
  ChamferDistance(image);
  AdaptiveBinarise(image, 0, 5, false);
  return image;
}

// How far a point lies from the line through a side, and where along the side it falls, from 0 at
// its first corner to its length at the second.
struct AlongSide {
  RawPoint from, to;

  double Length() const { return std::hypot(to.x - from.x, to.y - from.y); }
  double Offset(RawPoint p) const {
    return std::abs((p.x - from.x) * (to.y - from.y) - (p.y - from.y) * (to.x - from.x)) / Length();
  }
  double Position(double x, double y) const {
    return ((x - from.x) * (to.x - from.x) + (y - from.y) * (to.y - from.y)) / Length();
  }
};

TEST(HoughSegments, TraceTheSidesOfASheetInAPhotoAlongMostOfTheirLength) {
  // Segments that meet a side run along it: one traced at an angle that is off by a fraction of the
  // voting step leaves it at one end.
  for (const PhotoScene scene : {PhotoScene{.clockwiseDegrees = 3, .tilt = 0.05, .noise = 3},
                                 PhotoScene{.clockwiseDegrees = -7, .noise = 3}}) {
    RawImage image = CentreLines(scene);
    RawArray<RawSegment> segments;
    HoughSegments(image, segments, 2);
    const auto corners = SheetCorners(scene);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(testing::Message() << scene.clockwiseDegrees << " degrees, side " << i);
      const AlongSide side{corners[i], corners[(i + 1) % 4]};
      std::vector<bool> covered(static_cast<std::size_t>(side.Length()) + 1);
      for (const RawSegment& segment : segments) {
        const double offsets[] = {side.Offset(segment.a), side.Offset(segment.b)};
        if (std::ranges::max(offsets) > 12) continue;
        EXPECT_LT(std::ranges::max(offsets), 3) << segment.a << " " << segment.b;
        for (double t = 0; t <= 1; t += 0.001) {
          const double position = side.Position(segment.a.x + t * (segment.b.x - segment.a.x),
                                                segment.a.y + t * (segment.b.y - segment.a.y));
          if (position >= 0 && position < covered.size())
            covered[static_cast<int>(position)] = true;
        }
      }
      EXPECT_GT(std::ranges::count(covered, true), 0.55 * covered.size());
    }
  }
}

TEST(HoughSegments, KeepsOnlyRunsLongerThanThirteenTenthsOfAWholeHundredthOfTheLargerSide) {
  // A hundredth of 1090 is 10.9, taken as 10, so runs of 13 pixels are dropped and runs of 14 kept.
  // Each segment starts on its first pixel and ends on the line, after its last.
  RawImage image(1090, 200, 1);
  std::vector<std::pair<RawPoint, int>> expected;
  for (int x = 20, dash = 13; x + dash < 1070; x += dash + 5, dash = 27 - dash) {
    DrawLine(image, {{x, 100}, {x + dash - 1, 100}}, 255, 1);
    if (dash == 14) expected.push_back({{x, 100}, x + dash});
  }
  RawArray<RawSegment> segments;
  HoughSegments(image, segments, 2);
  std::vector<std::pair<RawPoint, int>> found;
  for (const RawSegment& segment : segments) found.push_back({segment.a, segment.b.x});
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace TavIpLib::Photo
