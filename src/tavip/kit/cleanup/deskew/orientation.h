// Turning a page upright by what its measurement says, and finding the way back from a place on
// the straightened page to the same place on the original.
#pragma once

#include <tavip/kit/cleanup/skew/skew.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// How many quarter turns clockwise the measured page lies from the upright, 0..3.
int OrientationCode(const tag_SKEW& skew);

// Takes the first step that `code` asks for and no other: its low two bits are quarter turns
// clockwise, 4 puts the image upside down and 8 mirrors it. Returns as turns.h says; 0 for none.
ZrmResult OrientImage(ImageHandle image, int code);

// 1 when the image had to be turned, else 0; kErrBadArgument for null.
ZrmResult OrientBySkew(ImageHandle image, const tag_SKEW* skew);

// Takes `rect` of an upright page of this size back through the turn of OrientBySkew. Returns 1
// when that swaps width and height, else 0.
int MapOrientedRect(int width, int height, const tag_SKEW& skew, tag_RECT& rect);

struct tag_POINT {
  int x = 0;
  int y = 0;

  friend bool operator==(const tag_POINT&, const tag_POINT&) = default;
};

// Where `point` of a page of `width` x `height` lay before it was straightened by `angle` tenths
// of a degree.
tag_POINT RotatePoint(int originalWidth, int originalHeight, int width, int height, int angle,
                      const tag_POINT& point);

// The box on the original around `rect` of the result of DeskewToNewImage, which is `width` x
// `height`. It may reach outside the original.
tag_RECT MapDeskewedRect(int originalWidth, int originalHeight, int width, int height,
                         const tag_SKEW& skew, tag_RECT rect);

}  // namespace Ostrem
