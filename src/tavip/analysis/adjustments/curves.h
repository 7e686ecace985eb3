#pragma once

#include <cstddef>
#include <vector>

#include <tavip/platform/page/page.h>

namespace TavIpLib {

// Tone curves: a sample v becomes 255 * p(v / 255), kept within 0 to 255. The result is a new RGB
// page. Failures throw OutOfMemoryException or Exception; a curve without coefficients is one.
class CCurves {
 public:
  // Its coefficients stand highest power first.
  class Polynomial {
   public:
    explicit Polynomial(std::vector<double> coefficients)
        : m_coefficients(std::move(coefficients)) {}

    std::size_t GetN() const { return m_coefficients.size(); }
    const std::vector<double>& GetCoefficients() const { return m_coefficients; }

   private:
    std::vector<double> m_coefficients;
  };

  enum class Presets { Same = 0, Invert = 1, Lighten = 2, Darken = 3, Contrast = 4 };

  // Any other value gives no coefficients.
  static Polynomial GetPreset(Presets preset);

  // One curve for all channels. Without a curve there is no page.
  static Tavrenna::TavmPagePtr RunRGB(const Tavrenna::TavmPageStruct* page,
                                      const Polynomial* curve);
  // A channel without a curve is copied.
  static Tavrenna::TavmPagePtr RunSeparate(const Tavrenna::TavmPageStruct* page,
                                           const Polynomial* red, const Polynomial* green,
                                           const Polynomial* blue);
};

}  // namespace TavIpLib
