// Turning white text in solid black boxes into black text on white. A box has to enclose its text:
// a letter that breaks through the box's edge counts as the paper around it, and is lost.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/result.h>
#include <tavip/kit/core/row_set.h>

namespace Ostrem {

// All in pixels.
struct tag_INVERTTEXT {
  // Of a box. Keep it wider than the page's largest letter: a bold O is a box with white in it.
  std::int16_t minWidth = 0;
  std::int16_t minHeight = 0;
  // Strokes up to twice this thick are not taken for part of a box that they touch. At least 1.
  std::int16_t grow = 0;
};

// Works in place on an image or a ROI. 1 when a box was inverted, else 0; kErrBadArgument for null,
// and for a box so near 32767 pixels long that no image holds it with a margin. After a failure the
// boxes that were done stay inverted. Neither throws.
ZrmResult InvertText(int handle, const tag_INVERTTEXT* params, int unused = 0);
ZrmResult InvertTextCore(tag_IMAGEREC& page, const tag_INVERTTEXT& params);

// Adds to `rows`, a set made for `image`, the image's rows near each 24 x 24 cell that is mostly
// and smoothly black. 1 when there is such a cell, else 0.
int FindSolidCells(const tag_IMAGEREC& image, tag_ROWSET& rows);

}  // namespace Ostrem
