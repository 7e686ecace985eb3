#pragma once

#include <vector>

#include <tavip/platform/runtime/color.h>

namespace Tavrenna::TavIp {

// A coloured mark on a page, in pixels. Right and Bottom are the first column and row beyond it.
struct ColorMark {
  int Left = 0;
  int Right = 0;
  int Top = 0;
  int Bottom = 0;
  Tavrenna::Color Color;  // Opaque; an average in which the mark's last pixels weigh most.

  bool operator==(const ColorMark&) const = default;
};

using ColorMarkList = std::vector<ColorMark>;

}  // namespace Tavrenna::TavIp
