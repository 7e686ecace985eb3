// Each step of Euclid's algorithm adds a term to the continued fraction of the value, and its
// convergents are the best approximations for their size. When the next one would be too large, the
// only other candidate is the one that takes as much of that step as still fits.
#include <algorithm>
#include <cmath>
#include <utility>

#include <tavip/platform/page/fraction.h>

namespace Tavrenna {
namespace {

long double ValueOf(Fraction fraction) {
  return static_cast<long double>(fraction.numerator) / fraction.denominator;
}

// The largest n for which base + n * step is within the limit, and at most `wanted`.
std::int64_t StepsThatFit(std::int64_t wanted, std::int64_t base, std::int64_t step,
                          std::int64_t limit) {
  return step == 0 ? wanted : std::min(wanted, (limit - base) / step);
}

}  // namespace

Fraction NearestFraction(Fraction value, Fraction limit) {
  Fraction older{0, 1};
  Fraction latest{1, 0};
  for (Fraction rest = value; rest.denominator != 0;) {
    const std::int64_t term = rest.numerator / rest.denominator;
    std::int64_t steps = StepsThatFit(term, older.numerator, latest.numerator, limit.numerator);
    steps = StepsThatFit(steps, older.denominator, latest.denominator, limit.denominator);
    const Fraction next{older.numerator + steps * latest.numerator,
                        older.denominator + steps * latest.denominator};
    if (steps < term) {
      if (latest.denominator == 0) return next;
      if (next.denominator == 0) return latest;
      const auto error = [&](Fraction f) { return std::abs(ValueOf(f) - ValueOf(value)); };
      return error(next) < error(latest) ? next : latest;
    }
    older = std::exchange(latest, next);
    rest = {rest.denominator, rest.numerator % rest.denominator};
  }
  return latest;
}

}  // namespace Tavrenna
