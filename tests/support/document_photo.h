// Drawn photos of a printed sheet that lies on a darker, noisy ground.
#pragma once

#include <cstdint>

#include <tavip/photo/raw_image.h>

namespace TavIpTest {

// The sheet is centred, and tilted before it is turned.
struct PhotoScene {
  int width = 800;
  int height = 600;
  int channels = 3;
  double sheetShare = 0.7;  // Of the photo's width and of its height.
  double clockwiseDegrees = 0;
  double tilt = 0;  // At 0.1 the top is about a tenth narrower than the middle, the bottom wider.
  std::uint8_t paper = 225;
  std::uint8_t ground = 60;
  int noise = 10;       // Every pixel is off by up to this many levels.
  int glareRadius = 0;  // Of a white spot in the centre.
};

// The same picture every time. Colour photos have a warm tint.
TavIpLib::Photo::RawImage DrawDocumentPhoto(const PhotoScene& scene = {});

// Where the sheet's corners lie: top-left, top-right, bottom-right, bottom-left.
TavIpLib::Photo::RawArray<TavIpLib::Photo::RawPoint> SheetCorners(const PhotoScene& scene);

}  // namespace TavIpTest
