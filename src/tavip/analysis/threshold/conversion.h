#pragma once

#include <cstdint>

#include <tavip/platform/page/page.h>

namespace TavIpLib {

// Plain conversions of a page, strip by strip. Both throw PageStatusException.
class CThreshold {
 public:
  // An 8-bit grey copy, or null for a page that is grey or bitonal already.
  static Tavrenna::TavmPagePtr Grayscale(const Tavrenna::TavmPageStruct* page);

  // A bitonal copy that is white where the mean of red, green and blue is above `threshold`.
  static Tavrenna::TavmPagePtr Bitonal(const Tavrenna::TavmPageStruct* page,
                                       std::uint8_t threshold);
};

}  // namespace TavIpLib
