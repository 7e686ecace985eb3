#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

namespace Tavrenna::TavIp {

// Removes the dot patterns of printed photographs and tints. Print on top of them stays where its
// strokes are at least three pixels thick. No settings and no results.
class BinaryHalftoneRemoval final : public InPlaceBitonalFilter<BinaryHalftoneRemoval> {
 public:
  static constexpr std::string_view ClassName = "BinaryHalftoneRemoval";

 private:
  int RunKit(const OstremImage& image, int pageHandle) const override;
};

}  // namespace Tavrenna::TavIp
