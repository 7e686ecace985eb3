// Painting into a picture.
#pragma once

#include <cstdint>

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Copies `source` into `destination` with its top-left pixel at (x, y). A source with fewer
// channels fills the first bytes of each pixel. Does nothing if it has more, or does not fit.
void Paste(RawImage& destination, const RawImage& source, int x, int y);

// Draws from one end point to the other, both included, as far as the line lies in the image;
// nothing if they coincide. A `thickness` above 1 is the radius of a round pen. `colour` is
// 0xRRGGBB, stored with red first; a 1-channel image takes its low byte.
void DrawLine(RawImage& image, const RawSegment& segment, std::uint32_t colour, int thickness);

}  // namespace TavIpLib::Photo
