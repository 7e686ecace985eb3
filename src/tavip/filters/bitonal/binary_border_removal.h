#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

// The header has to name its own obsolete class.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

class [[deprecated(
    "Filter is no longer supported. Same functionality is in BlackOverscanRemoval "
    "filter.")]] BinaryBorderRemoval;

// Whitens black bands along the edges of a page, which keeps its size. A band begins within about
// 16 pixels of its edge and runs along more than a fifth of it; other marks stay. No regions.
//
// Results, all int: "RemovedBorderLeft", "RemovedBorderTop", "RemovedBorderRight" and
// "RemovedBorderBottom", the width of each band at its narrowest, to within a pixel; 0 for none.
class BinaryBorderRemoval final : public BitonalFilter<BinaryBorderRemoval> {
 public:
  static constexpr std::string_view ClassName = "BinaryBorderRemoval";

  BinaryBorderRemoval() : BitonalFilter(Regions::kNone) {}

  // Leaves a page alone that is more than 70 percent black; on by default.
  bool GetDoInvertCheck() const { return Locked(m_DoInvertCheck); }
  void SetDoInvertCheck(bool value) { SetLocked(m_DoInvertCheck, value); }
  // Lets the pixels of MaxProcessingLeft serve for all four sides; off by default.
  bool GetSameValuesForAllSides() const { return Locked(m_SameValuesForAllSides); }
  void SetSameValuesForAllSides(bool value) { SetLocked(m_SameValuesForAllSides, value); }

  // How far from each edge to clean, not negative. 0, the default, allows half the page.
  TavIpDistance GetMaxProcessingLeft() const { return Locked(m_MaxProcessingLeft); }
  void SetMaxProcessingLeft(TavIpDistance value);
  TavIpDistance GetMaxProcessingRight() const { return Locked(m_MaxProcessingRight); }
  void SetMaxProcessingRight(TavIpDistance value);
  TavIpDistance GetMaxProcessingTop() const { return Locked(m_MaxProcessingTop); }
  void SetMaxProcessingTop(TavIpDistance value);
  TavIpDistance GetMaxProcessingBottom() const { return Locked(m_MaxProcessingBottom); }
  void SetMaxProcessingBottom(TavIpDistance value);

  static const PropertyTable<BinaryBorderRemoval>& Properties();

 private:
  FilterOutput Run(OstremImage& image, TavIpResult& result, bool allowModify) override;
  void CleanBorders(const OstremImage& image, TavIpResult& result) const;

  bool m_DoInvertCheck = true;
  bool m_SameValuesForAllSides = false;
  TavIpDistance m_MaxProcessingLeft{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_MaxProcessingRight{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_MaxProcessingTop{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_MaxProcessingBottom{0, TavIpDistanceUnit::Inches};
};

}  // namespace Tavrenna::TavIp

#pragma GCC diagnostic pop
