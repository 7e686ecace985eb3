/*
 * Copies, combines and fills rectangles of 1-bit pixels. Clip first cuts each axis to what both
 * images hold, CombineRows then walks the remaining rows, and CombineBits does the work within a
 * row. The entry points differ mainly in the operation they pass on and in whether positions are
 * rounded to whole bytes. No state is kept between calls.
 */
#include <algorithm>
#include <vector>

#include <tavip/kit/core/raster.h>

namespace Ostrem {
namespace {

// One direction of a transfer between two images.
struct Stretch {
  int target = 0;
  int source = 0;
  int length = 0;
};

// The part of `wanted` that lies within both images; all zeros when there is none.
Stretch Clip(const Stretch& wanted, int targetSize, int sourceSize) {
  // In 64 bits, extreme positions and lengths cannot overflow when they are negated or subtracted.
  const std::int64_t target = wanted.target;
  const std::int64_t source = wanted.source;
  // `first` and `end` count from the start of the wanted stretch. Target -3, source 5 and length
  // 10, with sizes 100 and 12, give first = 3 and end = min(10, 103, 7) = 7, so the result is
  // target 0, source 8, length 4. A negative length ends up below `first` and so gives nothing.
  const std::int64_t first = std::max({std::int64_t{0}, -target, -source});
  const std::int64_t end =
      std::min({std::int64_t{wanted.length}, targetSize - target, sourceSize - source});
  if (first >= end) return {};
  return {static_cast<int>(target + first), static_cast<int>(source + first),
          static_cast<int>(end - first)};
}

// Both stretches are clipped already.
void CombineRows(std::uint8_t* target, std::ptrdiff_t targetStride, const std::uint8_t* source,
                 std::ptrdiff_t sourceStride, const Stretch& columns, const Stretch& rows, int op) {
  // Within one image the rows go in the order that reads each before it is overwritten, and by way
  // of a copy, since a row may overlap itself.
  const bool sameImage = target == source;
  // Moving rows 0 to 2 down to rows 1 to 3 must go 2, 1, 0; from the top, row 1 would be
  // overwritten before it is read.
  const bool bottomUp = sameImage && rows.target > rows.source;
  std::vector<std::uint8_t> copy;
  for (int i = 0; i < rows.length; ++i) {
    const int row = bottomUp ? rows.length - 1 - i : i;
    const std::uint8_t* from = source + (rows.source + row) * sourceStride;
    if (sameImage) {
      // The whole stride is copied, not just the columns, so that columns.source still counts from
      // the start of the row.
      copy.assign(from, from + sourceStride);
      from = copy.data();
    }
    CombineBits(target + (rows.target + row) * targetStride, columns.target, from, columns.source,
                columns.length, op);
  }
}

int ByteStart(int x) {
  // Division drops the remainder toward zero: 13 gives 8.
  return x / 8 * 8;
}

int CombineWholeBytes(tag_IMAGEREC& target, const tag_IMAGEREC& source, int x, int y, int op) {
  // The width is rounded up to whole bytes, so the source goes in through WithPadding; with its
  // plain width Clip would cut the last byte back to source.width.
  const int width = BytesForPixels(source.width) * 8;
  CombineRect(target, ByteStart(x), y, op, WithPadding(source), 0, 0, width, source.height);
  return 1;
}

}  // namespace

void ModifyRect(tag_IMAGEREC& image, const tag_RECT& rect, int op) {
  const tag_RECT inside = Intersection(rect, WholePage(image));
  for (int y = inside.top; y <= inside.bottom; ++y) {
    // The sides of `inside` are inclusive, while ModifyBits takes the column after the last one.
    ModifyBits(image.Row(y), inside.left, inside.right + 1, op);
  }
}

void CombineRect(tag_IMAGEREC& target, int dx, int dy, int op, const tag_IMAGEREC& source, int sx,
                 int sy, int width, int height) {
  CombineRows(target.pixels, target.stride, source.pixels, source.stride,
              Clip({dx, sx, width}, target.width, source.width),
              Clip({dy, sy, height}, target.height, source.height), op);
}

int RectRasterOp(tag_IMAGEREC* target, int dx, int dy, int op, tag_IMAGEREC& source, int sx, int sy,
                 int width, int height, int sourceOp) {
  // ModifyRect would pick kOpBlacken when both bits are set, so the value is reduced to kOpWhiten
  // alone.
  if (!target && sourceOp & kOpWhiten) sourceOp = kOpWhiten;
  const tag_IMAGEREC& bounds = target ? *target : source;
  // Without a target the source stands in for it at its own position, so that (dx, dy) has no
  // influence on the clipping.
  const Stretch columns = Clip({target ? dx : sx, sx, width}, bounds.width, source.width);
  const Stretch rows = Clip({target ? dy : sy, sy, height}, bounds.height, source.height);
  if (target) {
    // This has to come before ModifyRect, which changes the very pixels that are read here.
    CombineRows(target->pixels, target->stride, source.pixels, source.stride, columns, rows, op);
  }
  if (sourceOp != kOpNone) {
    // An empty stretch is all zeros, so its far side becomes 0 + 0 - 1 = -1 and the rectangle
    // holds no pixels.
    ModifyRect(source,
               MakeRect(columns.source, rows.source, columns.source + columns.length - 1,
                        rows.source + rows.length - 1),
               sourceOp);
  }
  return 1;
}

int BlitRect(tag_IMAGEREC& target, int dx, int dy, const tag_IMAGEREC& source, int sx, int sy,
             int width, int height) {
  CombineRect(target, dx, dy, kOpCopy, source, sx, sy, width, height);
  return 1;
}

void CopyRectFromImage(tag_IMAGEREC& part, const tag_IMAGEREC& image, const tag_RECT& rect) {
  // Clipping keeps pixels in their places: with rect.left at -2 the copy starts in column 2 of
  // `part`, and columns 0 and 1 keep what they held.
  BlitRect(part, 0, 0, image, rect.left, rect.top, rect.Width(), rect.Height());
}

void CopyRectToImage(tag_IMAGEREC& image, const tag_IMAGEREC& part, const tag_RECT& rect) {
  BlitRect(image, rect.left, rect.top, part, 0, 0, rect.Width(), rect.Height());
}

int CopyBitRect(std::uint8_t* target, int targetStride, int targetHeight, int dx, int dy,
                const std::uint8_t* source, int sourceStride, int sx, int sy, int width,
                int height) {
  // No height is known for the source, so kMaxImageSize stands in as its limit. The strides serve
  // as widths, which lets padding bits be copied too.
  CombineRows(target, targetStride, source, sourceStride,
              Clip({dx, sx, width}, targetStride * 8, sourceStride * 8),
              Clip({dy, sy, height}, targetHeight, kMaxImageSize), kOpCopy);
  return 0;
}

void CopyRectBytes(tag_IMAGEREC& target, int dx, int dy, const tag_IMAGEREC& source,
                   const tag_RECT& rect) {
  // A width of 20 is cut to 16 pixels, and one below 8 copies nothing.
  BlitRect(target, ByteStart(dx), dy, WithPadding(source), ByteStart(rect.left), rect.top,
           ByteStart(rect.Width()), rect.Height());
}

int OrImageBits(tag_IMAGEREC& target, const tag_IMAGEREC& source, int x, int y) {
  return CombineWholeBytes(target, source, x, y, kOpOr);
}

int AndImageBits(tag_IMAGEREC& target, const tag_IMAGEREC& source, int x, int y) {
  return CombineWholeBytes(target, source, x, y, kOpAnd);
}

int XorImageBits(tag_IMAGEREC& target, const tag_IMAGEREC& source, int x, int y) {
  return CombineWholeBytes(target, source, x, y, kOpInvert | kOpXor);
}

}  // namespace Ostrem
