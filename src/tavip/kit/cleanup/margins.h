// Measuring the white margins around the content of a page, and giving it other ones. Margins are
// in pixels. An argument called `handle` may be a ROI. Nothing here throws.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// In a request: this edge of the page stays, and with it the page's width or height.
inline constexpr std::int16_t kKeepMargin = -32000;

// The margin that a caller means by `pixels`; kKeepMargin may also be given unsigned, as 0x8300.
constexpr std::int16_t ToMargin(int pixels) {
  return pixels == static_cast<std::uint16_t>(kKeepMargin) ? kKeepMargin : ToCoordinate(pixels);
}

// 1, or 0 for a blank page, whose margins each span the whole page.
ZrmResult ComputeMargins(const tag_IMAGEREC& page, tag_MARGINS& margins);
ZrmResult GetMargins(int handle, tag_MARGINS* margins, int unused = 0);

// A new image that holds what lies inside the `measured` margins, with the `requested` ones around
// it: none when that is null, and a negative one cuts into the content. `box`, unless null,
// receives the first and last column and row that were copied.
//
// kErrBadArgument without measured margins, for a negative one, and when a side of the result
// would be outside 1..32767; kErrCancelled.
ZrmResult SetMarginsCore(const tag_IMAGEREC& page, const tag_MARGINS* measured,
                         const tag_MARGINS* requested, tag_MARGINS* box = nullptr);
ZrmResult SetMarginsByHandle(ImageHandle image, const tag_MARGINS* measured,
                             const tag_MARGINS* requested);
ZrmResult SetMargines(int handle, const tag_MARGINS* measured, const tag_MARGINS* requested);

// Moves the content within its page so that the left margin is `x` and the top margin `y`; what
// leaves the page is lost. 1, or 0 when it is there already.
ZrmResult RegisterImage(int handle, int x, int y);

}  // namespace Ostrem
