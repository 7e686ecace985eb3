/*
 * Turns polynomials into tone tables and sends the page through a TonePageBuilder with one table
 * per channel. A curve is thus evaluated once per level and not once per pixel.
 */
#include <algorithm>

#include <tavip/analysis/adjustments/curves.h>
#include <tavip/analysis/adjustments/tone_mapping.h>
#include <tavip/framework/bridge/exception.h>

namespace TavIpLib {
namespace {

// Kept within 0 to 1; what is not a number gives 0.
double Evaluate(const CCurves::Polynomial& curve, double x) {
  double y = 0;
  // Horner's scheme: {-1, 2, 0} at 0.5 goes through -1 and 1.5 to 0.75.
  for (const double coefficient : curve.GetCoefficients()) y = y * x + coefficient;
  return y > 0 ? std::min(y, 1.0) : 0;
}

ToneTable TonesOf(const CCurves::Polynomial* curve) {
  if (!curve) return UnchangedTones();
  // Without this check the empty sum would be 0 and turn the channel black.
  if (curve->GetN() == 0) throw Exception(L"The polynomial has no coefficients.");
  return TabulateTones(
      [&](int level) { return Evaluate(*curve, level / double{kMaxLevel}) * kMaxLevel; });
}

}  // namespace

CCurves::Polynomial CCurves::GetPreset(Presets preset) {
  switch (preset) {
    case Presets::Same:
      return Polynomial({1, 0});
    case Presets::Invert:
      return Polynomial({-1, 1});
    case Presets::Lighten:
      return Polynomial({-1, 2, 0});
    case Presets::Darken:
      return Polynomial({1, 0, 0});
    case Presets::Contrast:
      // The coefficients add up to 1 and the constant is 0, so black and white stay put, while
      // 0.25 drops to about 0.17 and 0.75 rises to about 0.83.
      return Polynomial({-1.78, 2.67, 0.11, 0});
  }
  return Polynomial(std::vector<double>());
}

TavmPagePtr CCurves::RunRGB(const TavmPageStruct* page, const Polynomial* curve) {
  return curve ? RunSeparate(page, curve, curve, curve) : nullptr;
}

TavmPagePtr CCurves::RunSeparate(const TavmPageStruct* page, const Polynomial* red,
                                 const Polynomial* green, const Polynomial* blue) {
  TonePageBuilder builder(page);
  builder.Fill(ChannelTables{TonesOf(red), TonesOf(green), TonesOf(blue)});
  return builder.Finish();
}

}  // namespace TavIpLib
