// Where the black lies within a rectangle, and rectangles that follow it.
//
// A rectangle may reach outside the image, where everything is white. The forms on handles take no
// ROI and give kErrBadHandle for a bad one, and kErrBadArgument for a null rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// A whole row that is black in every column that holds black in the rows top..bottom.
// Empty for a bad handle. May throw std::bad_alloc.
std::vector<std::uint8_t> ColumnProjection(const tag_IMAGEREC& image, const tag_RECT& rect);
std::vector<std::uint8_t> ColumnProjection(ImageHandle image, const tag_RECT& rect);

int CountBlackColumns(const tag_IMAGEREC& image, const tag_RECT& rect);
ZrmResult CountBlackColumns(ImageHandle image, const tag_RECT* rect);

// The column or row with black that lies nearest to `side` of the rectangle, or -1.
int OutermostBlack(const tag_IMAGEREC& image, const tag_RECT& rect, Side side);
ZrmResult FirstBlackColumn(ImageHandle image, const tag_RECT* rect);
ZrmResult LastBlackColumn(ImageHandle image, const tag_RECT* rect);
ZrmResult FirstBlackRow(ImageHandle image, const tag_RECT* rect);
ZrmResult LastBlackRow(ImageHandle image, const tag_RECT* rect);

// The forms that are given a pointer leave the rectangle clipped to the image.
int CountBlackInRect(const tag_IMAGEREC& image, const tag_RECT& rect);
ZrmResult CountBlackInRect(const tag_IMAGEREC& image, tag_RECT* rect);
ZrmResult CountBlackInRectByHandle(ImageHandle image, tag_RECT* rect);

// Shrinks the rectangle to its black and returns 1. Without black it returns 0, after setting all
// four sides to -1 if `markEmpty`.
int TightenRect(const tag_IMAGEREC& image, tag_RECT& rect, bool markEmpty = false);
ZrmResult TightenRect(ImageHandle image, tag_RECT* rect, bool markEmpty);

// These three clip the rectangle to the image, move its sides by turns, a line at a time, and
// return 0. `limit` may be null.
//
// GrowToBlack stops a side just short of black, of the image's border or of the limit.
// GrowToWhite stops it on a white line, on the border or on the limit.
// TrimBlackSides moves a side inwards, at most to the limit, while its line holds more black pixels
// than `percent` of the starting width (for left and right) or height (for top and bottom).
ZrmResult GrowToBlack(ImageHandle image, tag_RECT* rect, const tag_RECT* limit);
ZrmResult GrowToWhite(ImageHandle image, tag_RECT* rect, const tag_RECT* limit);
ZrmResult TrimBlackSides(ImageHandle image, tag_RECT* rect, const tag_RECT* limit, int percent);

}  // namespace Ostrem
