/*
 * Grows, clears, compares, joins and prints rectangles with inclusive sides. UnionRect judges
 * emptiness by RectIsEmpty, so a single row or column adds nothing to a union.
 */
#include <fmt/format.h>

#include <tavip/kit/core/rect.h>
#include <tavip/platform/system/debug_output.h>

namespace Ostrem {

void InflateRect(tag_RECT* rect, int dx, int dy) {
  if (!rect) return;
  // The 64-bit sums cannot overflow before MakeRect clamps them to 16 bits. Negative amounts
  // shrink the rectangle.
  const std::int64_t across = dx;
  const std::int64_t down = dy;
  *rect =
      MakeRect(rect->left - across, rect->top - down, rect->right + across, rect->bottom + down);
}

void ZeroRect(tag_RECT* rect) {
  if (rect) *rect = {};
}

bool RectsApart(const tag_RECT& a, const tag_RECT& b, int margin) {
  // At margin 0, a right side of 10 against a left side of 10 still counts as apart, since 0 <= 0.
  return a.right - b.left <= margin || b.right - a.left <= margin || a.bottom - b.top <= margin ||
         b.bottom - a.top <= margin;
}

bool UnionRect(tag_RECT& result, const tag_RECT* a, const tag_RECT* b) {
  if (RectIsEmpty(a)) {
    result = RectIsEmpty(b) ? tag_RECT{} : *b;
  } else if (RectIsEmpty(b)) {
    result = *a;
  } else {
    // The new value is complete before it is assigned, so `result` may be `*a` or `*b`.
    result = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  }
  return !RectIsEmpty(&result);
}

void PrintRect(const tagRECT& rect, const char* caption) {
  if (!Tavrenna::IsDebugOutputEnabled()) return;
  Tavrenna::OutputDebugString(fmt::format("{}: l:{} t:{} r:{} b:{}\n", caption ? caption : "",
                                          rect.left, rect.top, rect.right, rect.bottom));
}

void PrintRect(const tag_RECT& rect, const char* caption) {
  PrintRect(tagRECT{rect.left, rect.top, rect.right, rect.bottom}, caption);
}

}  // namespace Ostrem
