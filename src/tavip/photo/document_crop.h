// Cropping a photo to the document in it, on plain pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Replaces the photo by the sheet that it shows, squared up and with the same channels. It stays as
// it is outside the library limits, and when no sheet is found: the picture's own rim, a speck and
// a quadrilateral far larger than the picture are none. A hairline of ground remains.
void CropToDocument(RawImage& photo);

// Packs `height` rows of `width` bytes in place into rows of (width + 7) / 8 bytes and returns
// their total size. The leftmost pixel is the highest bit; only 255 gives a 1; padding bits are 0.
std::size_t PackBilevelRows(int width, int height, std::span<std::uint8_t> buffer);

}  // namespace TavIpLib::Photo
