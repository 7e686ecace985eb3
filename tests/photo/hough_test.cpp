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

TEST(HoughSegments, FindsALongLineAsOneSegment) {
  for (const RawSegment line : {RawSegment{{180, 100}, {480, 100}},
                                {{60, 180}, {60, 480}},
                                {{180, 123}, {480, 296}},
                                {{151, 180}, {324, 480}}}) {
    RawImage image(500, 500, 1);
    DrawLine(image, line, 255, 1);
    RawArray<RawSegment> segments = {{{1, 1}, {2, 2}}};
    HoughSegments(image, segments, 2);
    ASSERT_EQ(segments.size(), 1u) << line.a;
    const RawPoint middle = Midpoint(segments[0].a, segments[0].b);
    EXPECT_LE(SegmentLength({middle, Midpoint(line.a, line.b)}), 3) << line.a;
    EXPECT_NEAR(SegmentLength(segments[0]), SegmentLength(line), 5) << line.a;
  }
}

}  // namespace
}  // namespace TavIpLib::Photo
