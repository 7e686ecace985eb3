// Histogram equalisation of the lightness of the HSL colour model, which keeps hue and saturation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <tavip/analysis/common/histogram.h>

namespace TavIpLib {

// The PixelMeasure that sorts pixels into bins by their lightness.
void LightnessBins(const std::uint8_t* rgb, std::size_t count, std::uint8_t* bins);

class LightnessEqualiser {
 public:
  // From the page's histogram of LightnessBins.
  explicit LightnessEqualiser(const Histogram& counts);

  // Changes nothing when the whole page lies in the darkest bin.
  void Apply(std::span<std::uint8_t> rgb) const;

 private:
  std::array<float, kLevels> m_lightnessOfBin{};
  bool m_hasRange = false;
};

}  // namespace TavIpLib
