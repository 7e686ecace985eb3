#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

// The class has to name itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

enum class BinaryCropMode {
  Auto = 0,        // The page becomes its content with the given margins around it.
  Fixed = 1,       // The page is padded or cut to the fixed size.
  DetectOnly = 2,  // The page passes unchanged.
};
enum class BinaryCropVertAlignment { Center = 0, Top = 1, Bottom = 2 };
enum class BinaryCropHorzAlignment { Center = 0, Left = 1, Right = 2 };

class [[deprecated(
    "This filter is no longer supported. Use Crop filter (color version) instead.")]] BinaryCrop;

// Changes the margins or the size of a bitonal page. Fails when a side would be outside 1 to 32767
// pixels and, except in Fixed mode, on a blank page. No regions.
//
// Results, except in Fixed mode: "Top Margin", "Left Margin", "Bottom Margin" and "Right Margin"
// (std::int16_t), the white margins that the page came with, in pixels.
class BinaryCrop final : public BitonalFilter<BinaryCrop> {
 public:
  static constexpr std::string_view ClassName = "BinaryCrop";

  BinaryCrop() : BitonalFilter(Regions::kNone) {}

  // Auto by default.
  BinaryCropMode GetMode() const { return Locked(m_Mode); }
  void SetMode(BinaryCropMode value);

  // The margins of Auto mode, 0 by default. A negative one cuts into the content.
  TavIpDistance GetTop() const { return Locked(m_Top); }
  void SetTop(TavIpDistance value) { SetLocked(m_Top, value); }
  TavIpDistance GetBottom() const { return Locked(m_Bottom); }
  void SetBottom(TavIpDistance value) { SetLocked(m_Bottom, value); }
  TavIpDistance GetLeft() const { return Locked(m_Left); }
  void SetLeft(TavIpDistance value) { SetLocked(m_Left, value); }
  TavIpDistance GetRight() const { return Locked(m_Right); }
  void SetRight(TavIpDistance value) { SetLocked(m_Right, value); }
  // Left and Top also stand for Right and Bottom. Off by default.
  bool GetForceSymmetry() const { return Locked(m_ForceSymmetry); }
  void SetForceSymmetry(bool value) { SetLocked(m_ForceSymmetry, value); }

  // The size of Fixed mode, which has to be set, and where the page goes in it: Center by default.
  TavIpDistance GetFixedWidth() const { return Locked(m_FixedWidth); }
  void SetFixedWidth(TavIpDistance value) { SetLocked(m_FixedWidth, value); }
  TavIpDistance GetFixedHeight() const { return Locked(m_FixedHeight); }
  void SetFixedHeight(TavIpDistance value) { SetLocked(m_FixedHeight, value); }
  BinaryCropVertAlignment GetVertAlignment() const { return Locked(m_VertAlignment); }
  void SetVertAlignment(BinaryCropVertAlignment value);
  BinaryCropHorzAlignment GetHorzAlignment() const { return Locked(m_HorzAlignment); }
  void SetHorzAlignment(BinaryCropHorzAlignment value);

  static const PropertyTable<BinaryCrop>& Properties();

 private:
  FilterOutput Run(OstremImage& image, TavIpResult& result, bool allowModify) override;
  FilterOutput CropToContent(const OstremImage& image, TavIpResult& result) const;
  FilterOutput CropToFixedSize(const OstremImage& image) const;

  BinaryCropMode m_Mode = BinaryCropMode::Auto;
  TavIpDistance m_Top{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_Bottom = m_Top;
  TavIpDistance m_Left = m_Top;
  TavIpDistance m_Right = m_Top;
  bool m_ForceSymmetry = false;
  TavIpDistance m_FixedWidth{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_FixedHeight = m_FixedWidth;
  BinaryCropVertAlignment m_VertAlignment = BinaryCropVertAlignment::Center;
  BinaryCropHorzAlignment m_HorzAlignment = BinaryCropHorzAlignment::Center;
};

}  // namespace Tavrenna::TavIp

#pragma GCC diagnostic pop
