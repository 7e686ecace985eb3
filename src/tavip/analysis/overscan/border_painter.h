#pragma once

#include <cstdint>
#include <vector>

#include <tavip/platform/page/page.h>

namespace TavIpLib {

// The black border along one side of a page, in pixels.
struct CBorderParam {
  // Its depth in each row for the left and right sides, and in each column for top and bottom.
  std::vector<std::int16_t> lengths;
  std::int16_t width = 0;
};

struct CBorderParams {
  CBorderParam left;
  CBorderParam top;
  CBorderParam right;
  CBorderParam bottom;
};

class CBlackOverscanRemoval {
 public:
  // A new page on which the borders, and two pixels more, are white: 8-bit grey for a grey page,
  // else RGB. A side leaves the rows or columns alone that it has no depth for. Throws
  // PageStatusException.
  static Tavrenna::TavmPagePtr Run(const Tavrenna::TavmPageStruct* page,
                                   const CBorderParams& borders);
};

}  // namespace TavIpLib
