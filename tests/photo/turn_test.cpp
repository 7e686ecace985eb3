
/*
 * Checks Rotate on a 3 x 2 picture small enough to write out each turned result, with the limits
 * lifted because they would refuse it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/turn.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

TEST(Rotate, TurnsClockwiseByRightAnglesOnly) {
  const ScopedNoPhotoLimits noLimits;
  const auto colour = [](int width, RawArray<std::uint8_t> levels) {
    RawImage image(width, 6 / width, 1, levels.data(), 0);
    image.ToColour(false);
    // One channel of the pixel with level 1 is changed, so a turn that mixes up the bytes within a
    // pixel shows as well.
    image.Bytes()[3 * (std::ranges::find(levels, 1) - levels.begin())] = 99;
    return image;
  };
  const RawImage upright = colour(3, {1, 2, 3, 4, 5, 6});
  // Rows 1 2 3 and 4 5 6 become columns read from the bottom up, so the first new row is 4 1.
  for (const auto& [degrees, expected] : {std::pair{90, colour(2, {4, 1, 5, 2, 6, 3})},
                                          {-90, colour(2, {3, 6, 2, 5, 1, 4})},
                                          {270, colour(2, {3, 6, 2, 5, 1, 4})},
                                          {180, colour(3, {6, 5, 4, 3, 2, 1})},
                                          {45, upright}}) {
    RawImage image = upright;
    Rotate(image, degrees);
    EXPECT_TRUE(SameRaw(image, expected)) << degrees;
  }
}

}  // namespace
}  // namespace TavIpLib::Photo
