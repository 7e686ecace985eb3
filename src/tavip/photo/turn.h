// Turning a picture by right angles.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

void HalfTurn(RawImage& image);

// A fourth channel is dropped.
void QuarterTurn(RawImage& image, bool counterClockwise);

// Clockwise by 90, 180, 270 or -90 degrees. Does nothing for any other angle, or outside the
// library limits.
void Rotate(RawImage& image, int degrees);

}  // namespace TavIpLib::Photo
