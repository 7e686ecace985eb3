/*
 * Formats points and rectangles as text and intersects rectangles.
 */
#include <algorithm>

#include <fmt/core.h>

#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

std::string Point::ToString() const {
  return fmt::format("{{X={},Y={}}}", X, Y);
}

std::string Rectangle::ToString() const {
  return fmt::format("{{X={},Y={},Width={},Height={}}}", X, Y, Width, Height);
}

Rectangle Intersection(const Rectangle& a, const Rectangle& b) {
  const int left = std::max(a.X, b.X);
  const int top = std::max(a.Y, b.Y);
  // Computed in 64 bits because an edge may lie beyond int. The result is no wider than either
  // input, so the cast below fits: columns 0 to 9 and 6 to 15 share 10 - 6 = 4.
  const std::int64_t width = std::min(a.GetRight(), b.GetRight()) - left;
  const std::int64_t height = std::min(a.GetBottom(), b.GetBottom()) - top;
  if (width <= 0 || height <= 0) return Rectangle::Empty;
  return {left, top, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace Tavrenna
