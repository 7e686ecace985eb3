#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

namespace Tavrenna::TavIp {

// Whitens specks: connected black objects no larger than the limits. No distance may be negative.
// No results.
class BinaryNoiseRemoval final : public InPlaceBitonalFilter<BinaryNoiseRemoval> {
 public:
  static constexpr std::string_view ClassName = "BinaryNoiseRemoval";

  // The largest speck; 1/100 inch each way by default.
  TavIpDistance GetMaxWidth() const { return Locked(m_MaxWidth); }
  void SetMaxWidth(TavIpDistance value);
  TavIpDistance GetMaxHeight() const { return Locked(m_MaxHeight); }
  void SetMaxHeight(TavIpDistance value);
  // Removed black this near to remaining black is given back; 1/400 inch by default.
  TavIpDistance GetMinDist() const { return Locked(m_MinDist); }
  void SetMinDist(TavIpDistance value);
  // How much of MaxWidth x MaxHeight a speck may fill: 0 to 100, the default.
  int GetMaxAreaPercent() const { return Locked(m_MaxAreaPercent); }
  void SetMaxAreaPercent(int value);

  static const PropertyTable<BinaryNoiseRemoval>& Properties();

 private:
  int RunKit(const OstremImage& image, int pageHandle) const override;

  TavIpDistance m_MaxWidth{"1/100\""};
  TavIpDistance m_MaxHeight{"1/100\""};
  TavIpDistance m_MinDist{"1/400\""};
  int m_MaxAreaPercent = 100;
};

}  // namespace Tavrenna::TavIp
