/*
 * Checks how a four-cornered area of a photo is drawn onto an upright rectangle. Corners run
 * clockwise from the top left. WarpQuadToRect is compared with StepToPixel, a slow model that
 * walks to each output pixel in whole steps through Carried. PerspectiveCrop is checked on a plain
 * rectangle and on corners it has to refuse.
 */
#include <limits>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/perspective_crop.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

// A coordinate kept as a whole part and a remainder that is carried only once it is a full pixel.
struct Carried {
  int whole;
  int remainder;

  // Division cuts towards zero, so a falling coordinate keeps a negative remainder until a full
  // pixel is gone: steps of -200 over 391 give remainder -200, then whole -1 and remainder -9. The
  // outcome can therefore depend on the order of the steps.
  void Add(int step, int denominator) {
    remainder += step;
    whole += remainder / denominator;
    remainder %= denominator;
  }
};

int StepToPixel(const RawArray<RawPoint>& c, int RawPoint::*axis, RawPoint to, RawPoint size) {
  const int twist = c[2].*axis - c[1].*axis - c[3].*axis + c[0].*axis;
  Carried at{c[0].*axis, 0};
  for (int v = 0; v < to.y; ++v) at.Add((c[3].*axis - c[0].*axis) * size.x, size.x * size.y);
  for (int u = 0; u < to.x; ++u) {
    at.Add((c[1].*axis - c[0].*axis) * size.y + to.y * twist, size.x * size.y);
  }
  return at.whole;
}

TEST(WarpQuadToRect, AgreesWithSteppingPixelByPixelForAnyCorners) {
  const RawImage source = NoiseRaw(50, 50);
  std::minstd_rand random;
  for (int round = 0; round < 100; ++round) {
    RawArray<RawPoint> corners;
    // Corners fall between -10 and 59, so some lie outside the 50 x 50 source and have to be
    // clamped, and the shape may cross itself.
    for (int i = 0; i < 4; ++i) corners.Push({int(random() % 70) - 10, int(random() % 70) - 10});
    RawImage result(23, 17, 1);
    WarpQuadToRect(result, corners, source);
    ASSERT_TRUE(SameRaw(result, PaintRaw(23, 17, [&](int u, int v) {
                          return *source.Pixel(
                              Clamp(StepToPixel(corners, &RawPoint::x, {u, v}, {23, 17}), 0, 49),
                              Clamp(StepToPixel(corners, &RawPoint::y, {u, v}, {23, 17}), 0, 49));
                        })));
  }
}

TEST(PerspectiveCrop, AnUprightRectangleIsCopiedAsItIs) {
  for (const int channels : {1, 3, 4}) {
    RawImage image = NoiseRaw(120, 100, channels);
    // The size is the difference of the corners, 119 - 10 by 99 - 20, so column 119 and row 99 are
    // left out.
    const RawImage expected(109, 79, channels, image.Pixel(10, 20), image.Stride());
    PerspectiveCrop(image, {{10, 20}, {119, 20}, {119, 99}, {10, 99}});
    EXPECT_TRUE(SameRaw(image, expected));
  }
}

TEST(PerspectiveCrop, KeepsThePhotoWhenTheCornersMakeNoSense) {
  constexpr int kFar = std::numeric_limits<int>::max();
  const RawImage photo = NoiseRaw(160, 120);  // Its diagonal is 200.
  // In turn: a corner is missing, the width is 0, the width is one more than twice the diagonal,
  // and differences between corners do not fit an int.
  for (const auto& corners : {RawArray<RawPoint>{{0, 0}, {99, 0}, {99, 99}},
                              {{5, 0}, {5, 0}, {5, 99}, {5, 99}},
                              {{0, 0}, {401, 0}, {401, 99}, {0, 99}},
                              {{-kFar, -kFar}, {kFar, -kFar}, {kFar, kFar}, {-kFar, kFar}}}) {
    RawImage image = photo;
    PerspectiveCrop(image, corners);
    EXPECT_TRUE(SameRaw(image, photo));
  }

  // Corners can be far out although the midpoints of the edges are not.
  RawImage image = photo;
  // The midpoints of the left and right edges lie at x = -400 and 400, a width of 800, which is
  // refused. In the next call they lie at -200 and 200, and 400 is just accepted.
  PerspectiveCrop(image, {{-kFar, 0}, {kFar, 0}, {800 - kFar, 99}, {kFar - 800, 99}});
  EXPECT_EQ(image.Height(), 120);
  PerspectiveCrop(image, {{-kFar, 0}, {kFar, 0}, {400 - kFar, 99}, {kFar - 400, 99}});
  EXPECT_EQ(image.Width(), 400);
}

}  // namespace
}  // namespace TavIpLib::Photo
