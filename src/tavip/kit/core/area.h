// AreaOp, through which every copy, paste, cut and fill goes, and what is built on it.
// The operations (kOpCopy, kOpWhiten ...) are those of bit_row.h. Nothing here throws.
#pragma once

#include <cstddef>
#include <optional>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>
#include <tavip/kit/core/seed_fill.h>

namespace Ostrem {

// Modes: what part of the source is meant.
inline constexpr int kAreaRect = 1;    // a rectangle; without one, all rows with their padding
inline constexpr int kAreaObject = 2;  // the object at a seed: see SeedFill
inline constexpr int kAreaWhole = 4;
inline constexpr int kAreaSized = 10;  // for new images: right and bottom hold width and height

// For sx and sy: from the edge of the area. For width and height: up to its edge.
inline constexpr int kAreaEdge = -1;

// What goes with the mode. Pass a pointer to a rectangle or to a seed, or null; where the size of a
// whole image is wanted, pass its handle.
struct AreaShape {
  AreaShape(std::nullptr_t = nullptr) {}
  AreaShape(const tag_RECT* area) : rect(area ? std::optional(*area) : std::nullopt) {}
  AreaShape(const tag_OBJECT* object)
      : rect(object ? std::optional(object->Box()) : std::nullopt), seed(object) {}
  AreaShape(ImageHandle whole) : image(whole) {}

  std::optional<tag_RECT> rect;
  const tag_OBJECT* seed = nullptr;
  ImageHandle image = 0;
};

// Combines `width` x `height` pixels from (sx, sy), as far as they lie in the source's area, into
// `target` at (dx, dy), and then applies `sourceOp` to them. `target` may be 0 or null.
//
// Returns 0. kErrBadArgument for a bad mode, when nothing is left after clipping, and when the
// start lies outside the source: so give 0, not kAreaEdge, with a rectangle that starts above or
// left of it. AreaOp takes ROI handles; the other forms do not.
ZrmResult AreaOp(int target, int dx, int dy, int op, int source, int sx, int sy, int width,
                 int height, int mode, const AreaShape& shape, int sourceOp);
ZrmResult AreaOpByHandle(ImageHandle target, int dx, int dy, int op, ImageHandle source, int sx,
                         int sy, int width, int height, int mode, const AreaShape& shape,
                         int sourceOp);
ZrmResult AreaOpCore(tag_IMAGEREC* target, int dx, int dy, int op, tag_IMAGEREC& source, int sx,
                     int sy, int width, int height, int mode, const AreaShape& shape, int sourceOp);

// AreaOpByHandle on all of the area: without a target, and without a change to the source.
ZrmResult ModifyArea(ImageHandle image, int mode, const AreaShape& shape, int sourceOp);
ZrmResult PasteAreaByHandle(ImageHandle target, int dx, int dy, int op, ImageHandle source,
                            int mode, const AreaShape& shape);

// A new white image the size of the area plus `margins`, which may be null. The first form takes
// the resolution, format and name of `model` unless that is 0; only the second knows kAreaSized.
ZrmResult NewAreaImage(int model, int mode, const AreaShape& shape, const tag_MARGINS* margins);
ZrmResult NewAreaImageByHandle(int mode, const AreaShape& shape, const tag_MARGINS* margins);

// A new image that holds the area, with a white margin around it. Only the first takes a ROI and
// keeps the resolution, format and name.
ZrmResult ExtractImageArea(int handle, int mode, const AreaShape& shape, int margin);
ZrmResult ExtractAreaByHandle(ImageHandle image, int mode, const AreaShape& shape, int margin);
ZrmResult ExtractRect(ImageHandle image, const tag_RECT* rect);

// Paints a black frame along the inside of a rectangle, as four areas; returns the last result.
ZrmResult DrawFrame(ImageHandle image, int x, int y, int width, int height, int thickness);
ZrmResult DrawRectFrame(ImageHandle image, const tag_RECT* rect, int thickness);

}  // namespace Ostrem
