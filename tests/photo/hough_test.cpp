#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/drawing.h>
#include <tavip/photo/hough.h>
#include <tavip/photo/random.h>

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

}  // namespace
}  // namespace TavIpLib::Photo
