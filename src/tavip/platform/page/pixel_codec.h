// Between colours and the values that stand for them in each format.
#pragma once

#include <array>
#include <cstdint>

#include <tavip/platform/page/raster.h>

namespace Tavrenna {

// The samples of one pixel. A pixel of up to 8 bits is in the first.
using PixelValue = std::array<std::uint8_t, 4>;

// The colour of every value of a one-sample format; `palette` counts for a palette format only.
TavmColorMap ColorsOfValues(PageFormat format, const TavmColorMap* palette);

// The format of indexed pixels: grey when their palette runs evenly between black and white.
PageFormat IndexedFormat(int bits, const TavmColorMap& palette);

// The colour of a pixel of three or four samples.
Color DecodePixel(PageFormat format, const std::uint8_t* samples);

// The nearest value to `color` in a format without a palette.
PixelValue EncodePixel(PageFormat format, Color color);

// The first of the entries nearest to `color`. The palette has 1 to 256 entries.
std::uint8_t NearestEntry(const TavmColorMap& palette, Color color);

// The palette for pages that bring none: an even cube of colours, then greys in the entries left.
class StandardPalette {
 public:
  explicit StandardPalette(int bits);

  TavmColorMap Colors() const;
  std::uint8_t IndexOf(Color color) const;

 private:
  int m_cubeSide;  // 0 when there is no room for a cube.
  int m_cubeSize;
  int m_greyCount;
};

}  // namespace Tavrenna
