// Cropping to an upright rectangle, given or found from what is printed in the picture.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

struct ContentBox {
  int left = 0;
  int top = 0;
  int right = 0;   // Exclusive.
  int bottom = 0;  // Exclusive.

  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool operator==(const ContentBox&) const = default;
};

// The box around the rows and columns of which at least the share `density` (above 0 up to 1, else
// 0.01) is dark, widened by the share `margin` (0 to 1, else 0.02) of the picture's size. Grey and
// colour images are judged by a binarised copy. A blank image gives (width, height, 0, 0), one
// outside the library limits (0, 0, 0, 0).
ContentBox FindContentBox(const RawImage& image, double density, double margin);

// Crops in place to the rectangle between two opposite corners, or to the content box if either
// lies outside the image. Does nothing for an empty box, or outside the library limits.
void CropToRect(RawImage& image, int x1, int y1, int x2, int y2, double density, double margin);

// CropToRect with the default density and no margin.
void CropRect(RawImage& image, int x1, int y1, int x2, int y2);

void CropToContent(RawImage& image, double density, double margin);

}  // namespace TavIpLib::Photo
