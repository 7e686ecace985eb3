#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace Tavrenna {

// The value of type Narrow that lies nearest to `value`.
template <std::integral Narrow>
constexpr Narrow Saturate(std::int64_t value) {
  static_assert(sizeof(Narrow) < sizeof(value));
  return static_cast<Narrow>(std::clamp<std::int64_t>(value, std::numeric_limits<Narrow>::min(),
                                                      std::numeric_limits<Narrow>::max()));
}

// The nearest integer, halves to the even neighbour. Saturates; not-a-number gives 0.
inline int RoundHalfToEven(double value) {
  if (std::isnan(value)) return 0;
  value =
      std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return static_cast<int>(value - std::remainder(value, 1.0));
}

}  // namespace Tavrenna
