#pragma once

#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

// Cuts a page to size, or pads it with white. A crop that would leave no pixels fails, and so does
// Auto on a page without content. No regions.
//
// Results of Auto and DetectOnly: "Left Margin", "Top Margin", "Bottom Margin" and "Right Margin"
// (int), the widths in pixels of the blank borders that the page came with.
class Crop final : public RegisteredFilter<Crop> {
 public:
  static constexpr std::string_view ClassName = "Crop";

  enum class CropMode {
    Auto = 0,         // To the content, and then by the four margins.
    Fixed = 1,        // To FixedWidth x FixedHeight, placed by the two alignments.
    DetectOnly = 2,   // Only reports the blank borders.
    CropMargins = 3,  // By the four margins.
    PhotoCrop = 4,    // To the sheet in a photo, squared up. The result has no resolution.
  };
  enum class CropVertAlignment { Center = 0, Top = 1, Bottom = 2 };
  enum class CropHorzAlignment { Center = 0, Left = 1, Right = 2 };

  Crop() : RegisteredFilter(Regions::kNone) {}

  CropMode GetMode() const { return Locked(m_Mode); }
  void SetMode(CropMode value);
  CropHorzAlignment GetHorzAlignment() const { return Locked(m_HorzAlignment); }
  void SetHorzAlignment(CropHorzAlignment value);
  CropVertAlignment GetVertAlignment() const { return Locked(m_VertAlignment); }
  void SetVertAlignment(CropVertAlignment value);

  // The margins: a positive one adds white and a negative one cuts.
  TavIpDistance GetTop() const { return Locked(m_Top); }
  void SetTop(TavIpDistance value) { SetLocked(m_Top, value); }
  TavIpDistance GetBottom() const { return Locked(m_Bottom); }
  void SetBottom(TavIpDistance value) { SetLocked(m_Bottom, value); }
  TavIpDistance GetLeft() const { return Locked(m_Left); }
  void SetLeft(TavIpDistance value) { SetLocked(m_Left, value); }
  TavIpDistance GetRight() const { return Locked(m_Right); }
  void SetRight(TavIpDistance value) { SetLocked(m_Right, value); }
  // Lets Left and Top stand for Right and Bottom too.
  bool GetForceSymmetry() const { return Locked(m_ForceSymmetry); }
  void SetForceSymmetry(bool value) { SetLocked(m_ForceSymmetry, value); }

  TavIpDistance GetFixedWidth() const { return Locked(m_FixedWidth); }
  void SetFixedWidth(TavIpDistance value) { SetLocked(m_FixedWidth, value); }
  TavIpDistance GetFixedHeight() const { return Locked(m_FixedHeight); }
  void SetFixedHeight(TavIpDistance value) { SetLocked(m_FixedHeight, value); }

  static const PropertyTable<Crop>& Properties();

 private:
  bool CanProcessColorFormat(ColorFormat format) const override;
  ColorFormat GetPreferredColorFormat(ColorFormat format) const override;
  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) override;

  CropMode m_Mode = CropMode::Auto;
  CropHorzAlignment m_HorzAlignment = CropHorzAlignment::Center;
  CropVertAlignment m_VertAlignment = CropVertAlignment::Center;
  TavIpDistance m_Top{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_Bottom{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_Left{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_Right{0, TavIpDistanceUnit::Inches};
  bool m_ForceSymmetry = false;
  TavIpDistance m_FixedWidth{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_FixedHeight{0, TavIpDistanceUnit::Inches};
};

}  // namespace Tavrenna::TavIp
