/*
 * Reduces lists or grey pixels to running sums in one pass and derives the results from those sums
 * alone. Both mean-and-deviation functions share FromSums, while the line fit keeps its own sums
 * of products. Empty input gives zeros or an invalid line instead of a division by zero.
 */
#include <algorithm>
#include <cmath>

#include <tavip/photo/statistics.h>

namespace TavIpLib::Photo {
namespace {

Statistics FromSums(double count, double sum, double sumOfSquares) {
  if (count == 0) return {};
  // Rounding can take the spread of equal values just below zero.
  const double spread = std::max(count * sumOfSquares - sum * sum, 0.0);
  // For 2 and 4 the sums are 6 and 20: the spread is 2 * 20 - 36 = 4, the mean 3 and the deviation
  // 2 / 2 = 1.
  return {.mean = sum / count, .deviation = std::sqrt(spread) / count};
}

}  // namespace

Statistics MeanAndDeviation(std::span<const double> values) {
  double sum = 0;
  double sumOfSquares = 0;
  for (const double value : values) {
    sum += value;
    sumOfSquares += value * value;
  }
  return FromSums(static_cast<double>(values.size()), sum, sumOfSquares);
}

Statistics ImageMeanAndDeviation(const RawImage& image) {
  // Whole-number sums stay exact, even for the largest image.
  std::int64_t sum = 0;
  std::int64_t sumOfSquares = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (const int level : std::span(image.Row(y), image.Width())) {
      sum += level;
      sumOfSquares += level * level;
    }
  }
  return FromSums(image.PixelCount(), static_cast<double>(sum), static_cast<double>(sumOfSquares));
}

BorderLine FitLeastSquares(std::span<const double> values, std::span<const double> indices) {
  const std::size_t count = std::min(values.size(), indices.size());
  if (count == 0) return {};

  double sumX = 0;
  double sumY = 0;
  double sumXX = 0;
  double sumXY = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sumX += indices[i];
    sumY += values[i];
    sumXX += indices[i] * indices[i];
    sumXY += indices[i] * values[i];
  }
  const auto n = static_cast<double>(count);
  const double spread = sumXX - sumX * sumX / n;
  // A single pair, or equal indices, would mean dividing by 0.
  if (spread == 0) return {};
  const double slope = (sumXY - sumY * sumX / n) / spread;
  return {.slope = slope, .intercept = (sumY - slope * sumX) / n, .valid = true};
}

}  // namespace TavIpLib::Photo
