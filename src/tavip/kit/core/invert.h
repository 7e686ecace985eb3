// Inverting an image, and measuring how black it is.
#pragma once

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Modes. Any other does nothing and gives 0.
inline constexpr int kMeasureBlackShare = 0;  // gives the rounded percentage
inline constexpr int kInvertAlways = 1;       // gives 1
inline constexpr int kInvertIfDark = 2;       // 1 if at least `threshold` percent was black, else 0
inline constexpr int kMeasureBlackCount = 3;  // gives the number of black pixels

// The padding right of the width is inverted too, and so stays black until the next inversion.
ZrmResult Invert(int handle, int mode = kInvertAlways, int threshold = 0);
ZrmResult InvertByHandle(ImageHandle image, int mode = kInvertAlways, int threshold = 0);
ZrmResult InvertCore(tag_IMAGEREC& image, int mode = kInvertAlways, int threshold = 0);

int CountBlack(const tag_IMAGEREC& image);

// The black pixels that have white, or the edge of the image, below them.
int CountVertTransitions(const tag_IMAGEREC& image);

}  // namespace Ostrem
