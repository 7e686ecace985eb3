// Dilation, erosion, outline and skeleton, in place. Amounts are in pixels.
//
// All return 1, or 0 when there was nothing to do; after kErrCancelled the image keeps what was
// done so far. Only ImageMorphology takes a ROI. None throws.
#pragma once

#include <tavip/kit/core/fatten.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Types. Any other does nothing.
inline constexpr int kMorphDilate = 1;
inline constexpr int kMorphErode = 2;
inline constexpr int kMorphOutline = 3;
inline constexpr int kMorphSkeleton = 4;

// Directions of dilation and erosion: those of Fatten (kFattenAcross ... kFattenBox), or this one.
// Any other below 0x100 does nothing.
inline constexpr int kMorphDiagonal = 4;

// Or any of these, each naming a neighbour whose colour spreads to a pixel.
inline constexpr int kFromAbove = 0x100;
inline constexpr int kFromAboveRight = 0x200;
inline constexpr int kFromRight = 0x400;
inline constexpr int kFromBelowRight = 0x800;
inline constexpr int kFromBelow = 0x1000;
inline constexpr int kFromBelowLeft = 0x2000;
inline constexpr int kFromLeft = 0x4000;
inline constexpr int kFromAboveLeft = 0x8000;

// As the direction of an outline: keeps pixels that touch white only at a corner, too.
inline constexpr int kOutlineWithCorners = 1;

ZrmResult ImageMorphology(int handle, int type, int amount, int direction);

ZrmResult DilateImage(ImageHandle image, int amount, int direction);
ZrmResult ErodeImage(ImageHandle image, int amount, int direction);

// Whitens the inside of black areas.
ZrmResult OutlineImage(ImageHandle image, int direction);

// Thins black areas to lines one pixel wide.
ZrmResult SkeletonizeImage(ImageHandle image);

}  // namespace Ostrem
