// Rectangles in pixels. All four sides are inclusive: the width is right - left + 1.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Ostrem {

struct tag_RECT {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;

  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
  // Unlike RectIsEmpty, this counts a single row or column as something.
  constexpr bool HasPixels() const { return left <= right && top <= bottom; }

  friend bool operator==(const tag_RECT&, const tag_RECT&) = default;
};

// The 32-bit form.
struct tagRECT {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  friend bool operator==(const tagRECT&, const tagRECT&) = default;
};

// Distances from the four edges of a page.
struct tag_MARGINS {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;

  friend bool operator==(const tag_MARGINS&, const tag_MARGINS&) = default;
};

// In the order of a rectangle's fields.
enum class Side { kLeft, kTop, kRight, kBottom };
inline constexpr Side kAllSides[] = {Side::kLeft, Side::kTop, Side::kRight, Side::kBottom};

constexpr bool IsLeftOrRight(Side side) {
  return side == Side::kLeft || side == Side::kRight;
}

constexpr Side Opposite(Side side) {
  return static_cast<Side>((static_cast<int>(side) + 2) % 4);
}

// The step, -1 or 1, that moves a side away from the middle.
constexpr int Outward(Side side) {
  return side == Side::kLeft || side == Side::kTop ? -1 : 1;
}

// The field of `rect` for `side`; works on anything with left, top, right and bottom.
template <typename Rect>
constexpr auto& Edge(Rect& rect, Side side) {
  if (IsLeftOrRight(side)) return side == Side::kLeft ? rect.left : rect.right;
  return side == Side::kTop ? rect.top : rect.bottom;
}

// The nearest value that a coordinate can hold.
constexpr std::int16_t ToCoordinate(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

constexpr tag_RECT MakeRect(std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom) {
  return {ToCoordinate(left), ToCoordinate(top), ToCoordinate(right), ToCoordinate(bottom)};
}

// What the two have in common; see HasPixels.
constexpr tag_RECT Intersection(const tag_RECT& a, const tag_RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// True for null, and for a rectangle that is less than two pixels wide or high.
constexpr bool RectIsEmpty(const tag_RECT* rect) {
  return !rect || rect->left >= rect->right || rect->top >= rect->bottom;
}

constexpr bool PointInRect(const tag_RECT& rect, int x, int y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// These two ignore a null rectangle.
void InflateRect(tag_RECT* rect, int dx, int dy);
void ZeroRect(tag_RECT* rect);

// True unless `a`, shrunk by `margin` on every side, reaches past the sides of `b`.
bool RectsApart(const tag_RECT& a, const tag_RECT& b, int margin);

// The smallest rectangle around those of `a` and `b` that are not empty, or zeros and false.
bool UnionRect(tag_RECT& result, const tag_RECT* a, const tag_RECT* b);

// Writes a line to the debug output.
void PrintRect(const tagRECT& rect, const char* caption);
void PrintRect(const tag_RECT& rect, const char* caption);

}  // namespace Ostrem
