#pragma once

#include <cstdint>

#include <tavip/platform/runtime/color.h>

namespace TavIpLib {

// The squared distance of a pixel from `color`, in which green weighs most, as it does to the eye.
constexpr int ColorDistance(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                            Tavrenna::Color color) {
  constexpr int kGreenWeight = 59;
  constexpr int kRedAndBlueWeight = 30;
  // The square fits in 16 bits; saying so doubles the pixels that a vector multiplies at once.
  const auto squared = [](int difference) -> std::uint16_t { return difference * difference; };
  return kRedAndBlueWeight * (squared(red - color.R) + squared(blue - color.B)) +
         kGreenWeight * squared(green - color.G);
}

}  // namespace TavIpLib
