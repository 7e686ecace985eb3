// Black text on white paper from an unevenly lit photo, by a threshold that follows the light.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Makes black every pixel that lies below the mean of the square around it, less `offset` levels.
// `window` is the square's side, made odd; below 2 it is a hundredth of the larger side. Beyond its
// edges the picture is mirrored, as often as it takes.
//
// With `markAmbiguous`, very dark and very light pixels are decided by their level alone, and those
// just above the threshold by their neighbours; in the outermost rows and columns these stay 254.
//
// The result is flagged bilevel. Does nothing to a bilevel image or outside the library limits.
void AdaptiveBinarise(RawImage& image, int offset, int window, bool markAmbiguous);

// The same with a window of `percent` (1 to 20, else 2) of the larger side. With any percentage
// but 2, white holes are filled afterwards.
void AdaptiveBinariseByPercent(RawImage& image, int offset, int percent, bool markAmbiguous);

// Blackens the white inner pixels of a 1-channel image whose black neighbours weigh at least
// `minWeight`, at 2 for an edge neighbour and 1 for a corner. If there is any, everything else that
// is not white turns black too.
void FillWhiteHoles(RawImage& image, int minWeight);

}  // namespace TavIpLib::Photo
