#pragma once

#include <tavip/framework/color_mark.h>
#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

// Finds coloured marks such as stickers and highlighter dots: those of one colour, or all that are
// saturated and bright. A region of interest limits the search, unless it misses the page. A page
// wider than 26666 pixels fails.
//
// Results:
//   "ColorMarks"  ColorMarkList  In the order of their top rows, in pixels of the whole page.
class ColorCodeDetection final : public RegisteredFilter<ColorCodeDetection> {
 public:
  static constexpr std::string_view ClassName = "ColorCodeDetection";

  ColorCodeDetection() : RegisteredFilter(Regions::kOnlyOfInterest) {}

  // Whether to look for MarkColor only.
  bool GetColorDefined() const { return Locked(m_ColorDefined); }
  void SetColorDefined(bool value) { SetLocked(m_ColorDefined, value); }
  Color GetMarkColor() const { return Locked(m_MarkColor); }
  void SetMarkColor(Color value) { SetLocked(m_MarkColor, value); }
  // 0 to 100: how far from MarkColor a pixel may be.
  int GetColorSensitivity() const { return Locked(m_ColorSensitivity); }
  void SetColorSensitivity(int value);
  // 0 to 255: how saturated and bright a pixel must be when no colour is defined.
  int GetMarkSaturation() const { return Locked(m_MarkSaturation); }
  void SetMarkSaturation(int value);

  // The least width and height of a mark; not negative.
  TavIpDistance GetMarkSize() const { return Locked(m_MarkSize); }
  void SetMarkSize(TavIpDistance value);
  // The widest gap within one mark; not negative.
  TavIpDistance GetMergingDistance() const { return Locked(m_MergingDistance); }
  void SetMergingDistance(TavIpDistance value);

  // Replaces the page by the searched area, with every pixel of a mark's colour in blue.
  bool GetDebugImage() const { return Locked(m_DebugImage); }
  void SetDebugImage(bool value) { SetLocked(m_DebugImage, value); }

  static const PropertyTable<ColorCodeDetection>& Properties();

 private:
  ColorFormat GetPreferredColorFormat(ColorFormat) const override { return ColorFormat::Rgb; }
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  Rectangle SearchedArea(const ITavIpImage& image) const;

  bool m_ColorDefined = false;
  Color m_MarkColor = Color::Black;
  int m_ColorSensitivity = 10;
  int m_MarkSaturation = 55;
  TavIpDistance m_MarkSize{2, TavIpDistanceUnit::Millimeters};
  TavIpDistance m_MergingDistance{1, TavIpDistanceUnit::Millimeters};
  bool m_DebugImage = false;
};

}  // namespace Tavrenna::TavIp
