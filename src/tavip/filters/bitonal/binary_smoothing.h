#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

namespace Tavrenna::TavIp {

enum class BinarySmoothingMode {
  None = 0,
  TrimFirst = 1,    // Bumps are removed before notches are filled, not after.
  CornerBlack = 2,  // Bumps at the very end of an edge go too.
  CornerWhite = 4,  // Notches beside a step in an edge are filled too.
};
TAVIP_FLAG_OPERATORS(BinarySmoothingMode)

// Removes one-pixel bumps from the outlines of characters and fills one-pixel notches. No results.
class BinarySmoothing final : public InPlaceBitonalFilter<BinarySmoothing> {
 public:
  static constexpr std::string_view ClassName = "BinarySmoothing";

  // All three flags by default.
  BinarySmoothingMode GetMode() const { return Locked(m_Mode); }
  void SetMode(BinarySmoothingMode value) { SetLocked(m_Mode, value); }

  static const PropertyTable<BinarySmoothing>& Properties();

 private:
  int RunKit(const OstremImage& image, int pageHandle) const override;

  BinarySmoothingMode m_Mode = BinarySmoothingMode::TrimFirst | BinarySmoothingMode::CornerBlack |
                               BinarySmoothingMode::CornerWhite;
};

}  // namespace Tavrenna::TavIp
