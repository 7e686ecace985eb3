// What the two deskew filters have in common in putting their settings to the kit. Internal.
#pragma once

#include <cstdint>

#include <tavip/kit/api/geometry.h>
#include <tavip/platform/runtime/color.h>

namespace Tavrenna::TavIp {

// Both is not kSkewRows | kSkewColumns: in removing shear, each of those zeroes the other's angle.
template <typename Direction>
constexpr int DirectionFlag(Direction direction) {
  if (direction == Direction::Both) return Ostrem::kSkewBoth;
  return direction == Direction::Vertical ? Ostrem::kSkewColumns : Ostrem::kSkewRows;
}

template <typename Direction>
constexpr std::int16_t SkewFlags(bool graphics, Direction direction, bool removeShear) {
  return (graphics ? Ostrem::kSkewGraphics : Ostrem::kSkewText) | DirectionFlag(direction) |
         (removeShear ? Ostrem::kSkewRemoveShear : 0);
}

constexpr std::uint8_t SkewFill(Color color) {
  return color == Color::Black ? Ostrem::kFillBlack : Ostrem::kFillWhite;
}

}  // namespace Tavrenna::TavIp
