#pragma once

#include <tavip/filters/bitonal/spreading_filter.h>

namespace Tavrenna::TavIp {

enum class EroseDirection { None = 0, Horizontal = 1, Vertical = 2, Diagonal = 4 };
TAVIP_FLAG_OPERATORS(EroseDirection)

// Thins the black of a bitonal page. Its settings are those of SpreadingFilter; no results.
class BinaryErosion final : public SpreadingFilter<BinaryErosion, EroseDirection> {
 public:
  static constexpr std::string_view ClassName = "BinaryErosion";

  static const PropertyTable<BinaryErosion>& Properties();

 private:
  int RunKit(const OstremImage& image, int pageHandle) const override;
};

}  // namespace Tavrenna::TavIp
