/*
 * Crops a bitonal page to its content, brings it to a fixed size, or only measures its margins.
 * Run picks the path from the mode: Auto leaves cropping and measuring to one kit call, Fixed
 * pastes the page into a new sheet, and DetectOnly returns no image. Margins are reported for Auto
 * and DetectOnly, under the same names.
 */
#include <algorithm>

#include <tavip/filters/bitonal/binary_crop.h>
#include <tavip/framework/strings.h>
#include <tavip/framework/value_checks.h>
#include <tavip/kit/api/kit.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

TAVIP_ENUM_NAMES(BinaryCropMode, Auto, Fixed, DetectOnly)
TAVIP_ENUM_NAMES(BinaryCropVertAlignment, Center, Top, Bottom)
TAVIP_ENUM_NAMES(BinaryCropHorzAlignment, Center, Left, Right)

namespace {

constexpr int kMaxMargin = 32768;

void StoreMargins(TavIpResult& result, const Ostrem::tag_MARGINS& margins) {
  result.Add("Top Margin", margins.top);
  result.Add("Left Margin", margins.left);
  result.Add("Bottom Margin", margins.bottom);
  result.Add("Right Margin", margins.right);
}

// One axis of a page on its way to a fixed size: its lines first..last go to `position`.
struct Placement {
  template <typename Alignment>
  Placement(int size, int fixedSize, Alignment alignment, Alignment atEnd) {
    const int gain = fixedSize - size;
    const int shift = alignment == Alignment::Center ? gain / 2 : alignment == atEnd ? gain : 0;
    position = std::max(shift, 0);
    first = std::max(-shift, 0);
    // The last line is included in the range, hence the minus 1.
    last = first + std::min(size, fixedSize) - 1;
  }

  int position;
  int first;
  int last;
};

}  // namespace

void BinaryCrop::SetMode(BinaryCropMode value) {
  SetLocked(m_Mode, Defined(value));
}

void BinaryCrop::SetVertAlignment(BinaryCropVertAlignment value) {
  SetLocked(m_VertAlignment, Defined(value));
}

void BinaryCrop::SetHorzAlignment(BinaryCropHorzAlignment value) {
  SetLocked(m_HorzAlignment, Defined(value));
}

const PropertyTable<BinaryCrop>& BinaryCrop::Properties() {
  using Self = BinaryCrop;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(Mode), TAVIP_PROPERTY(VertAlignment), TAVIP_PROPERTY(HorzAlignment),
       TAVIP_PROPERTY(Top), TAVIP_PROPERTY(Bottom), TAVIP_PROPERTY(Left), TAVIP_PROPERTY(Right),
       TAVIP_PROPERTY(ForceSymmetry), TAVIP_PROPERTY(FixedWidth), TAVIP_PROPERTY(FixedHeight)});
  return table;
}

FilterOutput BinaryCrop::Run(OstremImage& image, TavIpResult& result, bool) {
  if (m_Mode == BinaryCropMode::Auto) return CropToContent(image, result);
  if (m_Mode == BinaryCropMode::Fixed) return CropToFixedSize(image);
  Ostrem::tag_MARGINS margins;
  // This kit call reports success as exactly 1, whereas the others here fail below 0.
  if (Ostrem::ZRM_GetImageMargins(image.GetOstremPageHandle(), &margins) != 1) Fail();
  StoreMargins(result, margins);
  return nullptr;
}

FilterOutput BinaryCrop::CropToContent(const OstremImage& image, TavIpResult& result) const {
  const int left = m_Left.ToPixels(image.GetXResolution());
  const int top = m_Top.ToPixels(image.GetYResolution());
  // Symmetry pairs opposite sides: left serves for right and top for bottom, so the two axes may
  // still differ.
  const int right = m_ForceSymmetry ? left : m_Right.ToPixels(image.GetXResolution());
  const int bottom = m_ForceSymmetry ? top : m_Bottom.ToPixels(image.GetYResolution());
  // Given a list, std::minmax returns values rather than references, so both outlive the
  // statement. Negative margins are allowed, down to the same limit.
  const auto [least, most] = std::minmax({left, top, right, bottom});
  if (least < -kMaxMargin || most > kMaxMargin) Fail(Message("ImageHasDimensionGreater32K"));

  Ostrem::tag_MARGINS measured;
  std::unique_ptr<OstremImage> cropped = TakeKitImage(
      Ostrem::ZRM_CropImageEx(image.GetOstremPageHandle(), left, right, top, bottom, &measured));
  StoreMargins(result, measured);
  return cropped;
}

FilterOutput BinaryCrop::CropToFixedSize(const OstremImage& image) const {
  const int width = m_FixedWidth.ToPixels(image.GetXResolution());
  const int height = m_FixedHeight.ToPixels(image.GetYResolution());
  // A size that comes to less than one pixel, such as a distance of 0, is refused before a sheet
  // is made.
  if (std::min(width, height) < 1) Fail();
  if (std::max(width, height) > Ostrem::kMaxImageSize) Fail(Message("ImageHasDimensionGreater32K"));

  Ostrem::tag_IMAGE info;
  // The new sheet starts from the page's own description, so everything but its width and height
  // carries over.
  if (Ostrem::ZRM_GetImageInfo(image.GetOstremPageHandle(), &info) < 0) Fail();
  // Both placements need the old size, so they must be worked out before info is overwritten with
  // the new one.
  const Placement columns(info.width, width, m_HorzAlignment, BinaryCropHorzAlignment::Right);
  const Placement rows(info.height, height, m_VertAlignment, BinaryCropVertAlignment::Bottom);
  // The size was checked against the kit's limit above, before it is narrowed to 16 bits.
  info.width = static_cast<std::int16_t>(width);
  info.height = static_cast<std::int16_t>(height);
  std::unique_ptr<OstremImage> sheet = TakeKitImage(Ostrem::ZRM_NewImage(&info));

  const Ostrem::tag_RECT kept =
      Ostrem::MakeRect(columns.first, rows.first, columns.last, rows.last);
  const int pasted =
      Ostrem::ZRM_PasteArea(sheet->GetOstremPageHandle(), columns.position, rows.position,
                            Ostrem::kOpCopy, image.GetOstremPageHandle(), Ostrem::kAreaRect, &kept);
  if (pasted < 0) Fail();
  return sheet;
}

}  // namespace Tavrenna::TavIp
