/*
 * Searches a page, or the part of it under the region of interest, for coloured marks and reports
 * their rectangles. The setters here check a value before storing it under the lock. Run turns the
 * physical sizes into pixels, hands them with the colour criteria to a detector made for this one
 * call, and copies its marks into the result. DetectMark has to run before the marks or the debug
 * page are fetched.
 */
#include <tavip/analysis/color_code/color_code_detection.h>
#include <tavip/analysis/color_code/color_code_impl.h>
#include <tavip/analysis/common/width_limit.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/value_checks.h>

namespace Tavrenna::TavIp {

void ColorCodeDetection::SetColorSensitivity(int value) {
  SetLocked(m_ColorSensitivity, InRange(value, 0, 100));
}

// Larger is stricter. At 55 the squared shortfalls of saturation and brightness from 255 may add
// up to 200 * 200 = 40000; at 255 nothing may be missing.
void ColorCodeDetection::SetMarkSaturation(int value) {
  SetLocked(m_MarkSaturation, InRange(value, 0, 255));
}

void ColorCodeDetection::SetMarkSize(TavIpDistance value) {
  SetLocked(m_MarkSize, NotNegative(value));
}

void ColorCodeDetection::SetMergingDistance(TavIpDistance value) {
  SetLocked(m_MergingDistance, NotNegative(value));
}

const PropertyTable<ColorCodeDetection>& ColorCodeDetection::Properties() {
  using Self = ColorCodeDetection;
  static const PropertyTable<Self> table(
      XmlLayout::kInOrder,
      {TAVIP_PROPERTY(DebugImage), TAVIP_PROPERTY(MergingDistance), TAVIP_PROPERTY(MarkSize),
       TAVIP_PROPERTY(MarkSaturation), TAVIP_PROPERTY(ColorSensitivity), TAVIP_PROPERTY(MarkColor),
       TAVIP_PROPERTY(ColorDefined)});
  return table;
}

FilterOutput ColorCodeDetection::Run(TavmImage& image, TavIpResult& result, bool) {
  RefuseTooWidePage(*this, image);
  const Rectangle area = SearchedArea(image);
  if (area.Width <= 0 || area.Height <= 0) Fail();

  // The right and bottom edges are exclusive: X 100 and Width 50 give 150. Sizes are converted per
  // axis, as the two resolutions may differ.
  TavIpLib::CColorCodeImpl detector(
      {.colorDefined = m_ColorDefined,
       .markColor = PackColor(m_MarkColor),
       .colorSensitivity = static_cast<std::int16_t>(m_ColorSensitivity),
       .markSaturation = static_cast<std::int16_t>(m_MarkSaturation)},
      {.minWidth = m_MarkSize.ToPixels(image.GetXResolution()),
       .minHeight = m_MarkSize.ToPixels(image.GetYResolution()),
       .mergingX = m_MergingDistance.ToPixels(image.GetXResolution()),
       .mergingY = m_MergingDistance.ToPixels(image.GetYResolution())},
      {area.X, area.Y, area.X + area.Width, area.Y + area.Height}, m_DebugImage);

  ColorMarkList marks;
  const int count = detector.DetectMark(image.GetTavmPageHandle());
  for (int index = 0; index < count; ++index) {
    const TavIpLib::COLOR_MARK& mark = detector.ReturnMark(index);
    // The order here is left, right, top, bottom, unlike in COLOR_MARK.
    marks.push_back({mark.left, mark.right, mark.top, mark.bottom, UnpackColor(mark.color)});
  }
  result.Add("ColorMarks", std::move(marks));
  return TavmImageFromPage(detector.GetDebugPage());
}

Rectangle ColorCodeDetection::SearchedArea(const ITavIpImage& image) const {
  const Rectangle page{0, 0, image.GetWidth(), image.GetHeight()};
  const std::shared_ptr<TavIpRegion> region = GetRegion();
  if (!region) return page;
  // A region that reaches over the edge is cut to the page: columns 900 to 1100 on a page 1000
  // wide leave 900 to 1000.
  const Rectangle area = TavIpRegion::Intersect(
      region->GetRectangle(image.GetXResolution(), image.GetYResolution()), page);
  return area == Rectangle::Empty ? page : area;
}

}  // namespace Tavrenna::TavIp
