/*
 * Clips a requested area to what the source and the target hold, then combines its pixels into the
 * target and changes them in the source. Control runs from AreaOp, which swaps handles for work
 * images, through AreaOpByHandle, which looks up the records, to AreaOpCore. There each direction
 * is an Extent, fitted to the source first and to the target second, before CombineArea or
 * SeedFill touches any pixel. The functions after these are presets of that call; the extracting
 * ones make a white image first and then copy into it.
 */
#include <algorithm>

#include <tavip/kit/core/area.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

// One direction of an area operation.
struct Extent {
  // First line in the target; it may be negative until FitTarget has run.
  int target;
  int source;
  // Anything below 1 asks for all lines up to the end of the area, and FitSource replaces it by
  // the real number.
  int length;

  // Fits the extent to the lines first..last of a source of `size` lines.
  bool FitSource(int first, int last, int size) {
    source = std::max(source, first);
    if (source < 0 || source >= size) return false;
    const int available = std::min(last, size - 1) - source + 1;
    if (length < 1 || length > available) length = available;
    return length > 0;
  }

  // Cuts off what falls outside the target and moves the source start along, so that the remaining
  // pixels keep their partners. Target -3 and length 10 in a size of 5 give target 0, source + 3
  // and length min(7, 5) = 5. The length must already be positive, so FitSource has to come first.
  bool FitTarget(int size) {
    if (target <= -length) return false;
    const int skipped = std::max(-target, 0);
    target += skipped;
    source += skipped;
    length = std::min(length - skipped, size - target);
    return length > 0;
  }

  // The OR has its low three bits clear just when all three numbers are multiples of 8, so one
  // test serves for them all.
  bool IsWholeBytes() const { return (target | source | length) % 8 == 0; }
  bool IsAllOf(int targetSize, int sourceSize) const {
    return target == 0 && source == 0 && length == targetSize && length == sourceSize;
  }
};

// Outside kAreaWhole the columns may run into the padding at the end of the rows: a stride of 4
// allows columns 0..31 even when the image is 20 wide. For an object with a seed the rectangle is
// its box.
bool FitToSource(Extent& columns, Extent& rows, const tag_IMAGEREC& source, int mode,
                 const AreaShape& shape) {
  const int paddedWidth = source.stride * 8;
  tagRECT area{0, 0, (mode == kAreaWhole ? source.width : paddedWidth) - 1, source.height - 1};
  if (mode != kAreaWhole && shape.rect) {
    area = {shape.rect->left, shape.rect->top, shape.rect->right, shape.rect->bottom};
  }
  return columns.FitSource(area.left, area.right, paddedWidth) &&
         rows.FitSource(area.top, area.bottom, source.height);
}

void CombineArea(tag_IMAGEREC* target, int op, tag_IMAGEREC& source, const Extent& columns,
                 const Extent& rows, int sourceOp) {
  // With equal strides and both extents covering both images completely, the bits can be copied as
  // one record without any clipping or shifting.
  if (target && op == kOpCopy && sourceOp == kOpNone && target->stride == source.stride &&
      columns.IsAllOf(target->width, source.width) && rows.IsAllOf(target->height, source.height)) {
    CopyRecordBits(*target, source);
  } else if (target && columns.IsWholeBytes()) {
    // The columns were fitted to the padded width of the target, so they are cut to its real width
    // here. A target 20 wide with a stride of 4 may arrive with a length of 32 and receives 20.
    const int width = std::min(columns.length, target->width - columns.target);
    CombineRect(*target, columns.target, rows.target, op, WithPadding(source), columns.source,
                rows.source, width, rows.length);
    // The source is changed in a second pass, after the target has taken its pixels, and over the
    // same width.
    RectRasterOp(nullptr, 0, 0, kOpNone, source, columns.source, rows.source, width, rows.length,
                 sourceOp);
  } else {
    RectRasterOp(target, columns.target, rows.target, op, source, columns.source, rows.source,
                 columns.length, rows.length, sourceOp);
  }
}

// A new white image for the area that takes after `model`.
ZrmResult NewImageForArea(const tag_IMAGEREC& model, int mode, const AreaShape& shape,
                          const tag_MARGINS* margins) {
  tag_IMAGEREC area;
  if (mode == kAreaWhole) {
    // Just the width and height of this record are used; everything else comes from `model`.
    if (const ZrmResult found = FetchImageRecord(shape.image, area); found < 0) return found;
  } else if (shape.rect && (mode == kAreaRect || mode == kAreaObject || mode == kAreaSized)) {
    area.width = mode == kAreaSized ? shape.rect->right : shape.rect->Width();
    area.height = mode == kAreaSized ? shape.rect->bottom : shape.rect->Height();
  } else {
    return kErrBadArgument;
  }
  const tag_MARGINS around = margins ? *margins : tag_MARGINS{};
  tag_IMAGEREC record = DescribeImageLike(model, around.left + area.width + around.right,
                                          around.top + area.height + around.bottom);
  return AddImageRecord(record);
}

tag_MARGINS AllAround(int margin) {
  const std::int16_t size = ToCoordinate(margin);
  return {size, size, size, size};
}

// Copies the area into the new image `made` and returns that, or deletes it and returns the error.
ZrmResult FillWithArea(ZrmResult made, int margin, int source, int mode, const AreaShape& shape) {
  // An error code in `made` is handed on unchanged. Otherwise the scope owns the new image until
  // Release passes it to the caller.
  ScopedImage image(made);
  if (!image) return made;
  // AreaOp is called, not AreaOpByHandle, because ExtractImageArea may pass a ROI as the source.
  // Starting at (margin, margin) leaves the border white.
  const ZrmResult result = AreaOp(made, margin, margin, kOpCopy, source, kAreaEdge, kAreaEdge,
                                  kAreaEdge, kAreaEdge, mode, shape, kOpNone);
  return result < 0 ? result : image.Release();
}

}  // namespace

ZrmResult AreaOpCore(tag_IMAGEREC* target, int dx, int dy, int op, tag_IMAGEREC& source, int sx,
                     int sy, int width, int height, int mode, const AreaShape& shape,
                     int sourceOp) {
  const bool fillsObject = mode == kAreaObject && shape.seed;
  if (!fillsObject && mode != kAreaRect && mode != kAreaWhole) return kErrBadArgument;
  // No target and no operation are made to mean the same, so the code below has to test the
  // pointer alone. The source operation still takes place.
  if (!target) op = kOpNone;
  if (op == kOpNone) target = nullptr;

  Extent columns{dx, sx, width};
  Extent rows{dy, sy, height};
  if (!FitToSource(columns, rows, source, mode, shape)) return kErrBadArgument;
  // The source was fitted first because a length of kAreaEdge must be a real number before it is
  // compared with the target.
  if (target && !(columns.FitTarget(target->stride * 8) && rows.FitTarget(target->height))) {
    return kErrBadArgument;
  }
  // For an object the extents have served as a check that something is left; the fill starts from
  // the seed and gets the unclipped dx and dy.
  if (fillsObject) return SeedFill(target, dx, dy, op, source, *shape.seed, sourceOp);
  return Guarded([&] {
    CombineArea(target, op, source, columns, rows, sourceOp);
    return kOk;
  });
}

ZrmResult AreaOpByHandle(ImageHandle target, int dx, int dy, int op, ImageHandle source, int sx,
                         int sy, int width, int height, int mode, const AreaShape& shape,
                         int sourceOp) {
  tag_IMAGEREC* from = PreparedRecord(source, Access::kReadWrite);
  tag_IMAGEREC* to = PreparedRecord(target, Access::kReadWrite);
  // A target of 0 is a valid request to work on the source alone; any other handle without a
  // record is an error.
  if (!from || (target != 0 && !to)) return kErrBadHandle;
  return AreaOpCore(to, dx, dy, op, *from, sx, sy, width, height, mode, shape, sourceOp);
}

ZrmResult AreaOp(int target, int dx, int dy, int op, int source, int sx, int sy, int width,
                 int height, int mode, const AreaShape& shape, int sourceOp) {
  return Traced(1, "AreaOp", [&] {
    const WorkImage to(target, Access::kReadWrite);
    if (target != 0 && !to) return to.Handle();
    WorkImage from(source, Access::kReadWrite);
    if (!from) return from.Handle();
    // The source is opened for writing in either case, but without a source operation it has no
    // changes worth keeping.
    if (sourceOp == kOpNone) from.DropChanges();
    return AreaOpByHandle(to ? to.Handle() : 0, dx, dy, op, from.Handle(), sx, sy, width, height,
                          mode, shape, sourceOp);
  });
}

ZrmResult ModifyArea(ImageHandle image, int mode, const AreaShape& shape, int sourceOp) {
  return AreaOpByHandle(0, 0, 0, kOpNone, image, kAreaEdge, kAreaEdge, kAreaEdge, kAreaEdge, mode,
                        shape, sourceOp);
}

ZrmResult PasteAreaByHandle(ImageHandle target, int dx, int dy, int op, ImageHandle source,
                            int mode, const AreaShape& shape) {
  return AreaOpByHandle(target, dx, dy, op, source, kAreaEdge, kAreaEdge, kAreaEdge, kAreaEdge,
                        mode, shape, kOpNone);
}

ZrmResult NewAreaImage(int model, int mode, const AreaShape& shape, const tag_MARGINS* margins) {
  tag_IMAGEREC description;
  if (model != 0 && FetchImageRecord(model, description) < 0) return kErrBadHandle;
  // Without a model the description keeps its defaults.
  return mode == kAreaSized ? kErrBadArgument : NewImageForArea(description, mode, shape, margins);
}

ZrmResult NewAreaImageByHandle(int mode, const AreaShape& shape, const tag_MARGINS* margins) {
  return NewImageForArea({}, mode, shape, margins);
}

ZrmResult ExtractImageArea(int handle, int mode, const AreaShape& shape, int margin) {
  const tag_MARGINS margins = AllAround(margin);
  // With kAreaWhole the size comes from the handle, so the caller's shape may be null; the copy
  // then ignores it too.
  const ZrmResult made = NewAreaImage(handle, mode, mode == kAreaWhole ? handle : shape, &margins);
  return FillWithArea(made, margin, handle, mode, shape);
}

ZrmResult ExtractAreaByHandle(ImageHandle image, int mode, const AreaShape& shape, int margin) {
  // Checked before anything is created, so a bad handle costs no new image.
  if (!GetImageRecord(image)) return kErrBadHandle;
  // AreaOpCore refuses kAreaSized, so the rectangle is rewritten with inclusive ends: left 10 and
  // width 5 become columns 10..14.
  if (mode == kAreaSized && shape.rect) {
    const auto [left, top, width, height] = *shape.rect;
    const tag_RECT rect = MakeRect(left, top, left + width - 1, top + height - 1);
    return ExtractAreaByHandle(image, kAreaRect, &rect, margin);
  }
  const tag_MARGINS margins = AllAround(margin);
  const ZrmResult made = NewAreaImageByHandle(mode, mode == kAreaWhole ? image : shape, &margins);
  return FillWithArea(made, margin, image, mode, shape);
}

ZrmResult ExtractRect(ImageHandle image, const tag_RECT* rect) {
  return ExtractAreaByHandle(image, kAreaRect, rect, 0);
}

// The four bands overlap in the corners, which does no harm because blackening twice equals
// blackening once. Results of the first three are dropped, so a band that lies outside the image
// does not stop the others.
ZrmResult DrawFrame(ImageHandle image, int x, int y, int width, int height, int thickness) {
  // Ends are computed in 64 bits so that large arguments cannot overflow before MakeRect gets
  // them.
  const auto band = [&](std::int64_t left, std::int64_t top, int bandWidth, int bandHeight) {
    const tag_RECT rect = MakeRect(left, top, left + bandWidth - 1, top + bandHeight - 1);
    // The start is 0 and not kAreaEdge, so that a band beginning left of or above the image is
    // still painted where it is visible.
    return AreaOpByHandle(0, 0, 0, kOpNone, image, 0, 0, kAreaEdge, kAreaEdge, kAreaRect, &rect,
                          kOpBlacken);
  };
  band(x, y, width, thickness);
  band(x, std::int64_t{y} + height - thickness, width, thickness);
  band(x, y, thickness, height);
  return band(std::int64_t{x} + width - thickness, y, thickness, height);
}

ZrmResult DrawRectFrame(ImageHandle image, const tag_RECT* rect, int thickness) {
  if (!rect) return kErrBadArgument;
  return DrawFrame(image, rect->left, rect->top, rect->Width(), rect->Height(), thickness);
}

}  // namespace Ostrem
