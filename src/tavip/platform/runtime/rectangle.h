// Points and rectangles in pixels; x grows to the right and y downwards.
#pragma once

#include <cstdint>
#include <string>

namespace Tavrenna {

struct Point {
  int X = 0;
  int Y = 0;

  // "{X=1,Y=2}"
  std::string ToString() const;
  bool operator==(const Point&) const = default;
};

struct PointF {
  float X = 0;
  float Y = 0;

  bool operator==(const PointF&) const = default;
};

struct Size {
  int Width = 0;
  int Height = 0;

  bool operator==(const Size&) const = default;
};

struct SizeF {
  float Width = 0;
  float Height = 0;

  bool operator==(const SizeF&) const = default;
};

// Covers the columns X to X + Width - 1 and the rows Y to Y + Height - 1.
struct Rectangle {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  static const Rectangle Empty;

  // The first column and row beyond the rectangle; wide, because callers may pass any size.
  std::int64_t GetRight() const { return std::int64_t{X} + Width; }
  std::int64_t GetBottom() const { return std::int64_t{Y} + Height; }

  // "{X=1,Y=2,Width=3,Height=4}"
  std::string ToString() const;
  bool operator==(const Rectangle&) const = default;
};

inline constexpr Rectangle Rectangle::Empty{};

// What both cover; Rectangle::Empty when that is nothing.
Rectangle Intersection(const Rectangle& a, const Rectangle& b);

}  // namespace Tavrenna
