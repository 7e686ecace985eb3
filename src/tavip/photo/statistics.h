// Means, deviations and straight-line fits.
#pragma once

#include <span>

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// Both are 0 for no values at all.
struct Statistics {
  double mean = 0;
  double deviation = 0;  // Of the population.
};

Statistics MeanAndDeviation(std::span<const double> values);
// Meant for 1-channel images: it reads the first Width() bytes of every row.
Statistics ImageMeanAndDeviation(const RawImage& image);

// A fitted line. A left or right border gives x from y, a top or bottom border y from x.
struct BorderLine {
  double slope = 0;
  double intercept = 0;
  bool valid = false;

  double At(double position) const { return slope * position + intercept; }
};

// Fits value = slope * index + intercept through as many pairs as both lists hold. The line is
// not valid unless the indices differ.
BorderLine FitLeastSquares(std::span<const double> values, std::span<const double> indices);

}  // namespace TavIpLib::Photo
