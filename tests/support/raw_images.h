// Building and comparing images of the document-photo library.
#pragma once

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

inline std::ostream& operator<<(std::ostream& out, RawPoint point) {
  return out << '(' << point.x << ", " << point.y << ')';
}

}  // namespace TavIpLib::Photo

namespace TavIpTest {

// A 1-channel image with the given level at each (x, y), flagged bilevel if it is.
TavIpLib::Photo::RawImage PaintRaw(int width, int height,
                                   const std::function<int(int, int)>& level);
// Every byte is `level`; not flagged bilevel.
TavIpLib::Photo::RawImage UniformRaw(int width, int height, int level, int channels = 1);
// Every byte is drawn from `low` to `high`, the same way every time.
TavIpLib::Photo::RawImage NoiseRaw(int width, int height, int channels = 1, int low = 0,
                                   int high = 255);

// Compares shapes and bytes, not flags, and names the first difference.
testing::AssertionResult SameRaw(const TavIpLib::Photo::RawImage& actual,
                                 const TavIpLib::Photo::RawImage& expected);

// Lets images of any size and shape through the library limits while it lives.
class ScopedNoPhotoLimits {
 public:
  ScopedNoPhotoLimits();
  ScopedNoPhotoLimits(const ScopedNoPhotoLimits&) = delete;
  ScopedNoPhotoLimits& operator=(const ScopedNoPhotoLimits&) = delete;
  ~ScopedNoPhotoLimits();
};

}  // namespace TavIpTest
