#pragma once

#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

// Crops or whitens the black bands that a scanner leaves where it sees beyond the sheet. No
// regions.
//
// Results, each an int: how deep the band reaches all along that side, 0 for none. The left and top
// ones name the band's last column and row, and the right and bottom ones are one more than the
// band is wide. A crop keeps exactly the page inside the bands, alike from every form of a scan.
//   "OverscanBorderLeft", "OverscanBorderTop", "OverscanBorderRight", "OverscanBorderBottom"
class BlackOverscanRemoval final : public RegisteredFilter<BlackOverscanRemoval> {
 public:
  static constexpr std::string_view ClassName = "BlackOverscanRemoval";

  enum class FilterMode {
    RemoveBlackOverscan = 1,  // Crops; a page without bands passes unchanged.
    ClearBlackOverscan = 2,   // Whitens; the page comes back bitonal, 8-bit grey or RGB.
  };

  BlackOverscanRemoval() : RegisteredFilter(Regions::kNone) {}

  FilterMode GetMode() const { return Locked(m_Mode); }
  void SetMode(FilterMode value);
  // Finds no bands on a page that is mostly black.
  bool GetDoInvertCheck() const { return Locked(m_DoInvertCheck); }
  void SetDoInvertCheck(bool value) { SetLocked(m_DoInvertCheck, value); }

  // The deepest band that is looked for on each side; not negative, and 0 allows half the page.
  TavIpDistance GetMaxProcessingLeft() const { return Locked(m_MaxProcessingLeft); }
  void SetMaxProcessingLeft(TavIpDistance value);
  TavIpDistance GetMaxProcessingRight() const { return Locked(m_MaxProcessingRight); }
  void SetMaxProcessingRight(TavIpDistance value);
  TavIpDistance GetMaxProcessingTop() const { return Locked(m_MaxProcessingTop); }
  void SetMaxProcessingTop(TavIpDistance value);
  TavIpDistance GetMaxProcessingBottom() const { return Locked(m_MaxProcessingBottom); }
  void SetMaxProcessingBottom(TavIpDistance value);

  static const PropertyTable<BlackOverscanRemoval>& Properties();

 private:
  ColorFormat GetPreferredColorFormat(ColorFormat format) const override { return format; }
  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) override;

  FilterMode m_Mode = FilterMode::RemoveBlackOverscan;
  bool m_DoInvertCheck = true;
  TavIpDistance m_MaxProcessingLeft{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_MaxProcessingRight{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_MaxProcessingTop{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_MaxProcessingBottom{0, TavIpDistanceUnit::Inches};
};

}  // namespace Tavrenna::TavIp
