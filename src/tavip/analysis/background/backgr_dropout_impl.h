#pragma once

#include <array>
#include <cstdint>

#include <tavip/platform/page/page.h>

namespace TavIpLib {

// Finds the colour of a page's paper and replaces it. Failures throw PageStatusException.
class CBackgrDropoutImpl {
 public:
  // The values of one channel that belong to the paper; both bounds are among them.
  struct COLORRANGE {
    std::uint8_t peak = 0;
    std::uint8_t low = 0;
    std::uint8_t high = 0;
  };

  enum class Mode {
    kSmooth = 1,   // The paper takes its own most frequent colour.
    kDropout = 2,  // The paper takes the new colour.
    kCopy = 3,     // Neither the pixels nor the ranges change.
  };

  // At this sensitivity every colour is paper, and at its negative only the most frequent one.
  static constexpr int kMaxSensitivity = 20;

  CBackgrDropoutImpl() = default;
  // See PackColor for `newColor`.
  CBackgrDropoutImpl(int sensitivity, std::uint32_t newColor)
      : m_newColor(Tavrenna::UnpackColor(newColor)), m_sensitivity(sensitivity) {}

  // Measures the paper along the left and right edges. True when it is darker than white paper.
  bool DetectBackground(const Tavrenna::TavmPageStruct* page);

  // A new RGB page in which the measured paper is replaced. The sensitivity changes the ranges for
  // good, so measure before each call.
  Tavrenna::TavmPagePtr ConvertPage(const Tavrenna::TavmPageStruct* page, Mode mode);

 private:
  Tavrenna::Color m_newColor = Tavrenna::Color::White;
  int m_sensitivity = 0;
  std::array<COLORRANGE, 3> m_ranges;  // Red, green, blue.
};

}  // namespace TavIpLib
