#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

namespace Tavrenna::TavIp {

// Thins all black to lines one pixel wide. No settings and no results.
class BinarySkeleton final : public InPlaceBitonalFilter<BinarySkeleton> {
 public:
  static constexpr std::string_view ClassName = "BinarySkeleton";

 private:
  int RunKit(const OstremImage& image, int pageHandle) const override;
};

}  // namespace Tavrenna::TavIp
