#pragma once

#include <tavip/filters/bitonal/spreading_filter.h>

namespace Tavrenna::TavIp {

enum class DilateDirection { None = 0, Horizontal = 1, Vertical = 2, Diagonal = 4 };
TAVIP_FLAG_OPERATORS(DilateDirection)

// Thickens the black of a bitonal page. Its settings are those of SpreadingFilter; no results.
class BinaryDilation final : public SpreadingFilter<BinaryDilation, DilateDirection> {
 public:
  static constexpr std::string_view ClassName = "BinaryDilation";

  static const PropertyTable<BinaryDilation>& Properties();

 private:
  int RunKit(const OstremImage& image, int pageHandle) const override;
};

}  // namespace Tavrenna::TavIp
