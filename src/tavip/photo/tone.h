// Operations that give each pixel a new value from its old one alone.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

inline constexpr int kAutomaticThreshold = 256;

// Makes pixels below `threshold` black and the others white. Any threshold outside 0 to 255 is
// chosen automatically, so that a little over the darkest fifth of the picture turns black.
// Does nothing to a bilevel image or outside the library limits.
void ApplyGlobalThreshold(RawImage& image, int threshold);

// Converts the image to `channels` (1, 3 or 4) and replaces each pixel by the entry of `table`,
// `channels` bytes long, that its first byte selects. Pixels that select no entry stay, and so
// does an image that cannot be converted.
void ApplyColourMap(RawImage& image, int channels, std::span<const std::uint8_t> table);

// Changes lightness and keeps hue and saturation. A non-zero `contrast` stretches the levels about
// the middle, into a hard step at 254; only without it is `brightness` added to them.
// Does nothing to a bilevel image or outside the library limits.
void AdjustBrightnessContrast(RawImage& image, int contrast, int brightness);

// For each degree of hue, where the middle byte of a pixel lies between the lowest (0) and the
// highest (256).
extern const std::array<int, 360> HueRampTable;

}  // namespace TavIpLib::Photo
