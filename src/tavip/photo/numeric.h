// Small numeric helpers of the document-photo library, beside std::abs, std::min and std::max.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace TavIpLib::Photo {

// Both bounds are inclusive.
template <typename T>
constexpr bool IsInRange(T value, T low, T high) {
  return low <= value && value <= high;
}

// Unlike std::clamp, this allows `low` above `high`, and gives `low` then.
template <typename T>
constexpr T Clamp(T value, T low, T high) {
  return std::max(std::min(value, high), low);
}

// The nearest value that an int can hold.
constexpr int Saturate(std::int64_t value) {
  using Int = std::numeric_limits<int>;
  return static_cast<int>(Clamp<std::int64_t>(value, Int::min(), Int::max()));
}

// Rounds toward zero. What an int cannot hold becomes its nearest value, and NaN becomes 0.
inline int Truncate(double value) {
  using Int = std::numeric_limits<int>;
  return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, Int::min(), Int::max()));
}

}  // namespace TavIpLib::Photo
