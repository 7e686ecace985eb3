// Rectangles that lie at any angle on a page. A pixel covers the square from its own coordinates to
// the next whole ones.
#pragma once

#include <cmath>
#include <cstdint>

namespace Tavrenna {

struct PlaneVector {
  double x = 0;
  double y = 0;

  PlaneVector operator+(PlaneVector other) const { return {x + other.x, y + other.y}; }
  PlaneVector operator-(PlaneVector other) const { return {x - other.x, y - other.y}; }
  PlaneVector operator*(double factor) const { return {x * factor, y * factor}; }

  double Dot(PlaneVector other) const { return x * other.x + y * other.y; }
  double Length() const { return std::hypot(x, y); }
  PlaneVector TurnedClockwise() const { return {-y, x}; }
};

struct Frame {
  PlaneVector centre;
  PlaneVector across{1, 0};  // The direction of its width, as a vector of length 1.
  double width = 0;
  double height = 0;

  // The point that lies so far right of the centre and below it, as the frame sees it.
  PlaneVector At(double right, double below) const {
    return centre + across * right + across.TurnedClockwise() * below;
  }
  // The same rectangle with its right side as the top.
  Frame TurnedClockwise() const { return {centre, across.TurnedClockwise(), height, width}; }
};

// A frame as a picture of its own, whose pixels lie `step` pixels of the page apart.
struct Cutout {
  Frame frame;
  double step = 1;

  int Width() const { return static_cast<int>(std::ceil(frame.width / step)); }
  int Height() const { return static_cast<int>(std::ceil(frame.height / step)); }
  std::int64_t PixelCount() const { return std::int64_t{Width()} * Height(); }
};

}  // namespace Tavrenna
