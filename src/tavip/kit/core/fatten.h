// Growing and thinning the black of an image in place, by runs. Distances are in pixels.
//
// The forms on handles take no ROI and add kErrBadHandle to the results. All report progress, and
// after kErrCancelled the image holds the rows that were done. None throws.
#pragma once

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Directions of Fatten and Thin. Any other changes nothing.
inline constexpr int kFattenAcross = 1;
inline constexpr int kFattenUpAndDown = 2;
inline constexpr int kFattenCross = 3;
inline constexpr int kFattenBox = 7;

// Widens every run, though never into the last column, and copies it up and down: at its own length
// with `restore`, which makes a cross of a dot, and else widened, which makes a box. Returns 1.
ZrmResult FattenSides(tag_IMAGEREC& image, int left, int right, int up, int down, bool restore);
ZrmResult FattenSides(ImageHandle image, int left, int right, int up, int down, bool restore);

ZrmResult Fatten(tag_IMAGEREC& image, int distance, int direction);
ZrmResult Fatten(ImageHandle image, int distance, int direction);

// Fattens to a box, then keeps only the black that `mask` has too.
ZrmResult FattenAndMask(tag_IMAGEREC& image, const tag_IMAGEREC& mask, int distance);
ZrmResult FattenAndMask(ImageHandle image, ImageHandle mask, int distance);

// The same done to the white. A cancelled Thin keeps the rows thinned so far, the rest as it was.
ZrmResult ThinSides(ImageHandle image, int left, int right, int up, int down, bool restore);
ZrmResult Thin(ImageHandle image, int distance, int direction);

// Lengthens every run to the right, and returns the image's handle.
ZrmResult SmearRight(ImageHandle image, int distance);

}  // namespace Ostrem
