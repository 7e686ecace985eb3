// Operations on the bits of a bitmap: rotation, colour dropout and colour measurement.
//
// `bits` is the top row and `stride` the bytes from one row to the next; 24-bit pixels are blue,
// green, red. A result is a packed DIB in global memory, which the caller frees. Unlike other DIBs
// its rows run top-down although its height is positive. No function here throws.
#pragma once

#include <cstdint>

#include <tavip/platform/page/status.h>
#include <tavip/platform/system/global_memory.h>

namespace Tavrenna {

// Turns a bitmap of `depth` 1, 8 or 24 by `angle` degrees, counter-clockwise when positive: given
// the skew that was measured on a page, it straightens the page. The result is large enough to
// lose no corner, and the rest of it has `fillColor` (see PackColor) or the nearest palette entry.
// `palette` has four bytes an entry: blue, green, red, 0. Colour and grey are interpolated
// bilinearly; bitonal and other palette pixels are moved as they are.
TavStatus TavmDWEDeskew(const std::uint8_t* bits, int stride, int width, int height, double angle,
                        int depth, const std::uint8_t* palette, int paletteCount,
                        std::uint32_t fillColor, GlobalHandle* result);

namespace TavDWE {

// A sphere in RGB space, whose radius is `magnitude`, and the colour that replaces what is in it.
struct DWEDropoutColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t magnitude = 0;
  std::uint8_t newRed = 0;
  std::uint8_t newGreen = 0;
  std::uint8_t newBlue = 0;
};
static_assert(sizeof(DWEDropoutColor) == 7);

}  // namespace TavDWE

// Copies a 24-bit bitmap. A pixel whose Euclidean distance from the centre of a sphere is at most
// its magnitude takes the replacement of the first such sphere.
TavStatus TavmDWEColorDropout(const std::uint8_t* bits, int stride, int width, int height,
                              const TavDWE::DWEDropoutColor* colors, int colorCount,
                              GlobalHandle* result);

// The percentage, 0 to 100, of the pixels of a 24-bit bitmap that are coloured, or a negative
// status. A colour is coloured when its largest and smallest channel differ by more than a fifth of
// `threshold` (0 to 256), so 20 levels at 100. A pixel counts when its own colour is coloured and
// so is the mean colour of its block: the cell of `sampleSize` pixels a side (1 to 7, cut short at
// the edges) that holds it and the eight cells around it. The block's mean hides scanner noise and
// a slight colour cast, and the fringes of opposite hue that a scanner leaves on either side of a
// black stroke. On white or grey paper it also passes over a speck of colour unless the spread of
// its channels, times the share of the block that it fills, is more than a fifth of `threshold`.
double TavmDWEColorContentDetection(const std::uint8_t* bits, int stride, int width, int height,
                                    int threshold, int sampleSize);

}  // namespace Tavrenna
