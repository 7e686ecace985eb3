#pragma once

#include <tavip/platform/page/page.h>

namespace TavIpLib {

// Spreads the tones of a page over the whole range. A channel that has nothing to spread stays as
// it is.
class CAutoAdjustments {
 public:
  enum class Algorithm {
    Linear = 0,     // Stretches what lies between two limits.
    Nonlinear = 1,  // Equalises the histogram.
  };
  enum class ApplyMode { ByChannel = 0, ByLuminosity = 1 };
  // How the limits of a linear stretch are found; with any other value nothing is stretched.
  enum class StretchingAlgorithm {
    CutoffFraction = 0,  // The outermost tones that are a two-hundredth as frequent as any.
    Percentiles = 1,     // They leave out the darkest and the lightest twentieth of the page.
  };

  // A new RGB page. Failures throw OutOfMemoryException or Exception; an unknown algorithm or mode
  // is one.
  static Tavrenna::TavmPagePtr Run(const Tavrenna::TavmPageStruct* page, Algorithm algorithm,
                                   ApplyMode mode, StretchingAlgorithm stretching);
};

}  // namespace TavIpLib
