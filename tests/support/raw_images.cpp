/*
 * Makes images from a level function or repeatable noise, compares two of them, and switches the
 * library's size and shape limits off for a scope.
 */
#include "support/raw_images.h"

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace TavIpTest {

using namespace TavIpLib::Photo;

RawImage PaintRaw(int width, int height, const std::function<int(int, int)>& level) {
  std::vector<std::uint8_t> levels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) levels.push_back(level(x, y));
  }
  return {width, height, kGrey, levels.data(), 0};
}

RawImage UniformRaw(int width, int height, int level, int channels) {
  // With `low` equal to `high` the range has one value, so every draw is `level`.
  return NoiseRaw(width, height, channels, level, level);
}

RawImage NoiseRaw(int width, int height, int channels, int low, int high) {
  // The default seed makes equal arguments give equal images. `high` must not be below `low`; 100
  // to 103 takes remainders 0 to 3.
  std::minstd_rand random;
  RawImage image(width, height, channels);
  for (std::uint8_t& level : image.Bytes()) level = low + random() % (high - low + 1);
  return image;
}

testing::AssertionResult SameRaw(const RawImage& actual, const RawImage& expected) {
  const auto shape = [](const RawImage& image) {
    return testing::PrintToString(std::tuple(image.Width(), image.Height(), image.Channels()));
  };
  if (shape(actual) != shape(expected)) {
    return testing::AssertionFailure() << shape(actual) << " instead of " << shape(expected);
  }
  const auto [got, wanted] = std::ranges::mismatch(actual.Bytes(), expected.Bytes());
  if (got == actual.Bytes().end()) return testing::AssertionSuccess();
  // Byte 14 of a 3-channel image 4 wide is in pixel 4, reported as (0, 1). The unary plus below
  // prints bytes as numbers, not characters.
  const auto pixel = static_cast<int>((got - actual.Bytes().begin()) / actual.Channels());
  return testing::AssertionFailure() << +*got << " instead of " << +*wanted << " at "
                                     << RawPoint{pixel % actual.Width(), pixel / actual.Width()};
}

ScopedNoPhotoLimits::ScopedNoPhotoLimits() {
  SetMinSide(0);
  SetMaxAspect(std::numeric_limits<double>::max());
}

// Sets the library defaults, not the values that the constructor replaced.
ScopedNoPhotoLimits::~ScopedNoPhotoLimits() {
  SetMinSide(kDefaultMinSide);
  SetMaxAspect(kDefaultMaxAspect);
}

}  // namespace TavIpTest
