#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

namespace Tavrenna::TavIp {

// Swaps black and white. No settings and no results.
class BinaryInvert final : public InPlaceBitonalFilter<BinaryInvert> {
 public:
  static constexpr std::string_view ClassName = "BinaryInvert";

 private:
  int RunKit(const OstremImage& image, int pageHandle) const override;
};

}  // namespace Tavrenna::TavIp
