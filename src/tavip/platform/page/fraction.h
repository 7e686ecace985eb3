#pragma once

#include <cstdint>

namespace Tavrenna {

struct Fraction {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
};

// The fraction nearest to `value` whose terms are within those of `limit`, in lowest terms. The
// numerator of `value` is not negative; its denominator and both limits are positive.
Fraction NearestFraction(Fraction value, Fraction limit);

}  // namespace Tavrenna
