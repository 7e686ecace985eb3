#pragma once

namespace Tavrenna {

// How to turn a page. The mirrored forms turn it first and then swap left and right.
enum class TavOrientation {
  Unchanged = 1,
  Clockwise = 2,
  Rotate180 = 3,
  CounterClockwise = 4,
  Mirrored = 5,
  ClockwiseMirrored = 6,
  Rotate180Mirrored = 7,
  CounterClockwiseMirrored = 8,
};

}  // namespace Tavrenna
