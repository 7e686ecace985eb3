// The kit's angles are whole tenths of a degree. Its two short values of pi decide the exact size
// and pixels of every straightened page, so they must not be made more precise.
#pragma once

#include <cmath>

namespace Ostrem {

// For turning and shearing pixels.
constexpr double TurnRadians(int tenths) {
  return tenths / 10.0 * 3.142 / 180;
}

// For everything else.
inline constexpr double kCoarsePi = 3.14;

constexpr double TenthsToRadians(int tenths) {
  return tenths * kCoarsePi / 1800;
}

// Truncates toward zero.
constexpr int RadiansToTenths(double radians) {
  return static_cast<int>(radians * 1800 / kCoarsePi);
}

// How far a line at this angle strays for each pixel of its length.
inline double AbsoluteSlope(int tenths) {
  return std::abs(std::tan(TurnRadians(tenths)));
}

// Positive numbers go to the nearest whole one, halves upwards; negative ones always go down.
inline double round(double value) {
  return std::fmod(value, 1.0) >= 0.5 ? std::ceil(value) : std::floor(value);
}

}  // namespace Ostrem
