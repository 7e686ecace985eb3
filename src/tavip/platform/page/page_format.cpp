/*
 * Decides which combinations of photometric, samples and bits count as supported.
 */
#include <tavip/platform/page/page_format.h>

namespace Tavrenna {

bool PageFormat::IsSupported() const {
  if (IsGrey() || IsPalette()) {
    // Only 1, 2, 4 and 8 divide 8; zero is ruled out before the division.
    return samplesPerPixel == 1 && bitsPerSample > 0 && 8 % bitsPerSample == 0;
  }
  if (bitsPerSample != 8) return false;
  if (photometric == kPhotometricCmyk) return samplesPerPixel == 4;
  return (photometric == kPhotometricRgb || photometric == kPhotometricBgr) &&
         (samplesPerPixel == 3 || samplesPerPixel == 4);
}

}  // namespace Tavrenna
