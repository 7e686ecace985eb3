/*
 * Whitens black bands at the edges of a bitonal page through the kit and reports how wide they
 * were. Run passes CleanBorders to OstremFilter as the step to apply, and CleanBorders turns the
 * distances into pixels, calls the kit and translates the edges it returns into widths.
 */
#include <tavip/filters/bitonal/binary_border_removal.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/value_checks.h>
#include <tavip/kit/api/cleanup.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

using namespace Ostrem;

void BinaryBorderRemoval::SetMaxProcessingLeft(TavIpDistance value) {
  SetLocked(m_MaxProcessingLeft, NotNegative(value));
}

void BinaryBorderRemoval::SetMaxProcessingRight(TavIpDistance value) {
  SetLocked(m_MaxProcessingRight, NotNegative(value));
}

void BinaryBorderRemoval::SetMaxProcessingTop(TavIpDistance value) {
  SetLocked(m_MaxProcessingTop, NotNegative(value));
}

void BinaryBorderRemoval::SetMaxProcessingBottom(TavIpDistance value) {
  SetLocked(m_MaxProcessingBottom, NotNegative(value));
}

const PropertyTable<BinaryBorderRemoval>& BinaryBorderRemoval::Properties() {
  using Self = BinaryBorderRemoval;
  static const PropertyTable<Self> table(
      XmlLayout::kByName, {TAVIP_PROPERTY(DoInvertCheck), TAVIP_PROPERTY(SameValuesForAllSides),
                           TAVIP_PROPERTY(MaxProcessingLeft), TAVIP_PROPERTY(MaxProcessingRight),
                           TAVIP_PROPERTY(MaxProcessingTop), TAVIP_PROPERTY(MaxProcessingBottom)});
  return table;
}

FilterOutput BinaryBorderRemoval::Run(OstremImage& image, TavIpResult& result, bool allowModify) {
  // Fits CleanBorders to the signature that OstremFilter expects; the integer is not needed.
  const auto clean = [this](const OstremImage& page, int, TavIpResult& findings) {
    CleanBorders(page, findings);
  };
  return OstremFilter(*this, clean).Run(image, result, allowModify);
}

void BinaryBorderRemoval::CleanBorders(const OstremImage& image, TavIpResult& result) const {
  const int left = m_MaxProcessingLeft.ToPixels(image.GetXResolution());
  // With one value for all sides, the left depth in pixels also serves for top and bottom. At 200
  // by 100 dpi, 1 inch gives 200 pixels on every side, which is 2 inches vertically.
  const tag_RECT maxDepth =
      m_SameValuesForAllSides ? MakeRect(left, left, left, left)
                              : MakeRect(left, m_MaxProcessingTop.ToPixels(image.GetYResolution()),
                                         m_MaxProcessingRight.ToPixels(image.GetXResolution()),
                                         m_MaxProcessingBottom.ToPixels(image.GetYResolution()));
  tagRECT edges;
  // The kit works on the page behind the handle, so the pixels change although the reference is
  // const.
  if (ZRM_CleanBordersEx(image.GetOstremPageHandle(), &maxDepth, &edges, m_DoInvertCheck) < 0) {
    Fail();
  }
  result.Add("RemovedBorderLeft", edges.left);
  result.Add("RemovedBorderTop", edges.top);
  // The kit gives right and bottom as positions, not widths: on a page 1000 pixels wide, 980 means
  // a band of 20. A 0 stands for no band and is kept, as subtracting it would report the whole
  // page.
  result.Add("RemovedBorderRight", edges.right == 0 ? 0 : image.GetWidth() - edges.right);
  result.Add("RemovedBorderBottom", edges.bottom == 0 ? 0 : image.GetHeight() - edges.bottom);
}

}  // namespace Tavrenna::TavIp
