// Columns and rows are laid out independently of each other, so the arithmetic is written for one
// axis; the pixels then move in a single clipped copy.
#include <algorithm>

#include <tavip/kit/cleanup/margins.h>
#include <tavip/kit/core/black_bounds.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

// Measures the white border around a page's content and builds a page with other borders. Measured
// and requested margins are merged side by side, laid out once for columns and once for rows, and
// the two layouts drive one copy into a new image. Moving content within a page takes the same
// path with the right and bottom edges kept, then copies the result back over the original.
constexpr int kProgressMargins = 61;
constexpr int kStepCopy = 1;
constexpr int kStepRegister = 2;

struct Margin {
  int measured;  // with whatever is to be cut off the content
  int wanted;
  bool keepsEdge;
};

Margin MarginOn(Side side, const tag_MARGINS& measured, const tag_MARGINS& requested) {
  // A measured kKeepMargin is negative, so it counts as no margin here.
  const int found = std::max<int>(Edge(measured, side), 0);
  const int wanted = Edge(requested, side);
  if (wanted == kKeepMargin) return {found, 0, true};
  // A negative request becomes extra cutting: 20 measured and -5 requested give 25 lines to drop
  // and no new margin.
  return {found + std::max(-wanted, 0), std::max(wanted, 0), false};
}

// The lines first..last of the old page go to `position` of a page that has `size` lines.
struct Layout {
  int size;
  int first;
  int last;
  int position;

  int Length() const { return last - first + 1; }
};

Layout LayOut(int size, const Margin& before, const Margin& after) {
  const int content = size - before.measured - after.measured;
  // A box always spans two lines or more; a single one would count as an empty rectangle.
  const int last = before.measured + (content == 1 ? 1 : content - 1);
  // With both edges kept nothing shifts, and the leading margin is copied along with the content.
  if (before.keepsEdge && after.keepsEdge) return {size, 0, last, 0};
  // The position is counted back from the kept size, so that the far margin comes out exact: 100
  // lines, 70 of content and 5 wanted after it give position 25.
  if (before.keepsEdge) return {size, before.measured, last, size - content - after.wanted};
  if (after.keepsEdge) return {size, before.measured, last, before.wanted};
  return {before.wanted + content + after.wanted, before.measured, last, before.wanted};
}

bool IsMeasurement(const tag_MARGINS& margins) {
  return std::all_of(std::begin(kAllSides), std::end(kAllSides), [&](Side side) {
    return Edge(margins, side) >= 0 || Edge(margins, side) == kKeepMargin;
  });
}

ZrmResult MoveContent(tag_IMAGEREC& page, int x, int y) {
  tag_MARGINS measured;
  ComputeMargins(page, measured);
  if (measured.left == x && measured.top == y) return kOk;
  // Both chances to cancel, here and in SetMarginsCore, come before the copy back, so a cancelled
  // move leaves the page as it was.
  if (Cancelled(page, kProgressMargins, kStepRegister)) return kErrCancelled;

  // Keeping the far edges keeps the page size, so the result fits back over the page.
  const tag_MARGINS requested{ToMargin(x), ToMargin(y), kKeepMargin, kKeepMargin};
  const ScopedImage moved(SetMarginsCore(page, &measured, &requested));
  if (!moved) return moved.Handle();
  CopyRectToImage(page, *moved, WholePage(page));
  return 1;
}

}  // namespace

ZrmResult ComputeMargins(const tag_IMAGEREC& page, tag_MARGINS& margins) {
  tag_RECT content = WholePage(page);
  if (!TightenRect(page, content)) {
    margins = {ToCoordinate(page.width), ToCoordinate(page.height), ToCoordinate(page.width),
               ToCoordinate(page.height)};
    return 0;
  }
  // The box's right and bottom are inclusive: width 100 with the last black column at 89 leaves a
  // margin of 10.
  margins = {content.left, content.top, ToCoordinate(page.width - 1 - content.right),
             ToCoordinate(page.height - 1 - content.bottom)};
  return 1;
}

ZrmResult GetMargins(int handle, tag_MARGINS* margins, int /*unused*/) {
  if (!margins) return kErrBadArgument;
  return WithWorkImage("GetMargins", handle, Access::kRead,
                       [&](const tag_IMAGEREC& page) { return ComputeMargins(page, *margins); });
}

ZrmResult SetMarginsCore(const tag_IMAGEREC& page, const tag_MARGINS* measured,
                         const tag_MARGINS* requested, tag_MARGINS* box) {
  if (!measured || !IsMeasurement(*measured)) return kErrBadArgument;
  const auto margin = [&](Side side) {
    // Without a request all four margins are zero, which crops to the content.
    return MarginOn(side, *measured, requested ? *requested : tag_MARGINS{});
  };
  const Layout columns = LayOut(page.width, margin(Side::kLeft), margin(Side::kRight));
  const Layout rows = LayOut(page.height, margin(Side::kTop), margin(Side::kBottom));

  tag_IMAGEREC description = DescribeImageLike(page, columns.size, rows.size);
  SetImageName(description.name, "");
  ScopedImage result(AddImageRecord(description));
  if (!result) return result.Handle();
  if (Cancelled(page, kProgressMargins, kStepCopy)) return kErrCancelled;

  BlitRect(*result, columns.position, rows.position, page, columns.first, rows.first,
           columns.Length(), rows.Length());
  // Written only on success, in coordinates of the old page.
  if (box) {
    *box = {ToCoordinate(columns.first), ToCoordinate(rows.first), ToCoordinate(columns.last),
            ToCoordinate(rows.last)};
  }
  return result.Release();
}

ZrmResult SetMarginsByHandle(ImageHandle image, const tag_MARGINS* measured,
                             const tag_MARGINS* requested) {
  return OnImage(image, Access::kRead, [&](const tag_IMAGEREC& page) {
    return SetMarginsCore(page, measured, requested);
  });
}

ZrmResult SetMargines(int handle, const tag_MARGINS* measured, const tag_MARGINS* requested) {
  return WithWorkImage("SetMargines", handle, Access::kRead, [&](const tag_IMAGEREC& page) {
    return SetMarginsCore(page, measured, requested);
  });
}

ZrmResult RegisterImage(int handle, int x, int y) {
  // Write access is needed because the moved content replaces the page's own pixels; SetMargines
  // only reads and returns a new image.
  return WithWorkImage("RegisterImage", handle, Access::kReadWrite,
                       [&](tag_IMAGEREC& page) { return MoveContent(page, x, y); });
}

}  // namespace Ostrem
