// What the two deskew filters have in common in putting their settings to the kit. Internal.
#pragma once

#include <cstdint>

#include <tavip/kit/api/geometry.h>
#include <tavip/platform/runtime/color.h>

namespace Tavrenna::TavIp {

template <typename Direction>
constexpr std::int16_t SkewFlags(bool graphics, Direction direction, bool removeShear) {
  return (graphics ? Ostrem::kSkewGraphics : Ostrem::kSkewText) |
         (direction != Direction::Vertical ? Ostrem::kSkewRows : 0) |
         (direction != Direction::Horizontal ? Ostrem::kSkewColumns : 0) |
         (removeShear ? Ostrem::kSkewRemoveShear : 0);
}

constexpr std::uint8_t SkewFill(Color color) {
  return color == Color::Black ? Ostrem::kFillBlack : Ostrem::kFillWhite;
}

}  // namespace Tavrenna::TavIp
