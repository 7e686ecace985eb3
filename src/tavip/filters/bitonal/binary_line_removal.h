#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

namespace Tavrenna::TavIp {

enum class BinaryLineRemovalMode {
  RemoveLines = 0,       // and reconnect the strokes that crossed them
  ReconstructLines = 1,  // draw each again, clean and straight
  ReconstructForms = 2,  // draw them again as a grid with closed corners
};

// Removes or redraws rules, table borders and underlines. Horizontal and vertical lines each have
// their own settings. Strokes that cross a line are kept, but those that run along it go with it.
// No results.
class BinaryLineRemoval final : public InPlaceBitonalFilter<BinaryLineRemoval> {
 public:
  static constexpr std::string_view ClassName = "BinaryLineRemoval";

  // RemoveLines by default, and for any value outside the enumeration.
  BinaryLineRemovalMode GetMode() const { return Locked(m_Mode); }
  void SetMode(BinaryLineRemovalMode value) { SetLocked(m_Mode, value); }

  // Both on by default.
  bool GetHorzEnable() const { return Locked(m_HorzEnable); }
  void SetHorzEnable(bool value) { SetLocked(m_HorzEnable, value); }
  bool GetVertEnable() const { return Locked(m_VertEnable); }
  void SetVertEnable(bool value) { SetLocked(m_VertEnable, value); }

  // On, the default, looks for unbroken lines on a straight page. Off follows each line through
  // skew, bends and gaps; only then do MaxGap and Curvature matter.
  bool GetHorzStraightLine() const { return Locked(m_HorzStraightLine); }
  void SetHorzStraightLine(bool value) { SetLocked(m_HorzStraightLine, value); }
  bool GetVertStraightLine() const { return Locked(m_VertStraightLine); }
  void SetVertStraightLine(bool value) { SetLocked(m_VertStraightLine, value); }

  // The shortest line, more than 0; 1/2 inch by default.
  TavIpDistance GetHorzMinLength() const { return Locked(m_HorzMinLength); }
  void SetHorzMinLength(TavIpDistance value);
  TavIpDistance GetVertMinLength() const { return Locked(m_VertMinLength); }
  void SetVertMinLength(TavIpDistance value);

  // The longest break within a line, not negative; 1/100 inch by default.
  TavIpDistance GetHorzMaxGap() const { return Locked(m_HorzMaxGap); }
  void SetHorzMaxGap(TavIpDistance value);
  TavIpDistance GetVertMaxGap() const { return Locked(m_VertMaxGap); }
  void SetVertMaxGap(TavIpDistance value);

  // How far a line may be from straight on average, in tenths of a pixel: 0 to 100, by default 33.
  int GetHorzCurvature() const { return Locked(m_HorzCurvature); }
  void SetHorzCurvature(int value);
  int GetVertCurvature() const { return Locked(m_VertCurvature); }
  void SetVertCurvature(int value);

  static const PropertyTable<BinaryLineRemoval>& Properties();

 private:
  int RunKit(const OstremImage& image, int pageHandle) const override;

  BinaryLineRemovalMode m_Mode = BinaryLineRemovalMode::RemoveLines;
  bool m_HorzEnable = true;
  bool m_VertEnable = true;
  bool m_HorzStraightLine = true;
  bool m_VertStraightLine = true;
  TavIpDistance m_HorzMinLength{"1/2\""};
  TavIpDistance m_VertMinLength{"1/2\""};
  TavIpDistance m_HorzMaxGap{"1/100\""};
  TavIpDistance m_VertMaxGap{"1/100\""};
  int m_HorzCurvature = 33;
  int m_VertCurvature = 33;
};

}  // namespace Tavrenna::TavIp
