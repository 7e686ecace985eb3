// Thin, connected edges by Canny's method.
#pragma once

#include <cstdint>
#include <span>

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Replaces the image by a grey one that is white on edges and black elsewhere. The thresholds grow
// with the picture's size. A colour image outside the library limits is left alone.
void CannyEdges(RawImage& image);

// The steps follow. They work on a 1-channel image of classes.

// Before suppression, a class tells between which neighbours the gradient runs.
inline constexpr std::uint8_t kGradientHorizontal = 0;
inline constexpr std::uint8_t kGradientFalling = 1;  // Upper left to lower right.
inline constexpr std::uint8_t kGradientVertical = 2;
inline constexpr std::uint8_t kGradientRising = 3;

// Afterwards it tells how sure the edge is.
inline constexpr std::uint8_t kEdgeNone = 0;
inline constexpr std::uint8_t kEdgeWeak = 40;
inline constexpr std::uint8_t kEdgeStrong = 255;

// Keeps the inner pixels whose `magnitude` (one per pixel) peaks along their gradient.
void SuppressNonMaxima(RawImage& classes, std::span<const std::uint16_t> magnitude);

// Makes strong every 8-connected region of weak pixels that touches a strong one.
void PromoteWeakEdges(RawImage& classes);

// Makes strong the weak region around (x, y), within the first `width` columns and `height` rows.
// Returns the last column of the run that holds (x, y).
int FillWeakRun(RawImage& classes, int x, int y, int width, int height);

}  // namespace TavIpLib::Photo
