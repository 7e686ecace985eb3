#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

namespace Tavrenna::TavIp {

// Whitens the black discs that punch holes leave near the edges of a page. No results.
class BinaryHoleRemoval final : public InPlaceBitonalFilter<BinaryHoleRemoval> {
 public:
  static constexpr std::string_view ClassName = "BinaryHoleRemoval";

  // How deep to search from each edge, as a fraction of the page: 0 (not at all) to 1. By default
  // an eighth of the height and a sixth of the width.
  double GetTop() const { return Locked(m_Top); }
  void SetTop(double value);
  double GetBottom() const { return Locked(m_Bottom); }
  void SetBottom(double value);
  double GetLeft() const { return Locked(m_Left); }
  void SetLeft(double value);
  double GetRight() const { return Locked(m_Right); }
  void SetRight(double value);

  // The diameters that a hole may have, not negative; 4 mm to 9 mm by default.
  TavIpDistance GetMinHoleSize() const { return Locked(m_MinHoleSize); }
  void SetMinHoleSize(TavIpDistance value);
  TavIpDistance GetMaxHoleSize() const { return Locked(m_MaxHoleSize); }
  void SetMaxHoleSize(TavIpDistance value);

  static const PropertyTable<BinaryHoleRemoval>& Properties();

 private:
  int RunKit(const OstremImage& image, int pageHandle) const override;

  double m_Top = 0.125;
  double m_Bottom = 0.125;
  double m_Left = 0.1667;
  double m_Right = 0.1667;
  TavIpDistance m_MinHoleSize{"4 mm"};
  TavIpDistance m_MaxHoleSize{"9 mm"};
};

}  // namespace Tavrenna::TavIp
