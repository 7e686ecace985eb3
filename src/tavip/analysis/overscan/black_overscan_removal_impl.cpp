#include <tavip/analysis/overscan/black_overscan_removal_impl.h>
#include <tavip/analysis/overscan/border_painter.h>
#include <tavip/analysis/threshold/search_copy.h>
#include <tavip/framework/exceptions.h>

namespace Tavrenna::TavIp {
namespace {

// High, so that only what is nearly black counts as overscan.
constexpr int kGreySearchBrightness = 70;
constexpr int kColorSearchBrightness = 97;

TavIpLib::CBorderParam Take(TavIpLib::ZrmBorderParam& outline) {
  return {std::move(outline.profile), outline.width};
}

}  // namespace

FilterOutput BlackOverscanRemovalImpl::Run(TavIpImage& image, TavIpResult& result) {
  FilterOutput output = RunMode(image);
  result.Add("OverscanBorderLeft", m_Margins.left);
  result.Add("OverscanBorderTop", m_Margins.top);
  result.Add("OverscanBorderRight", m_Margins.right);
  result.Add("OverscanBorderBottom", m_Margins.bottom);
  return output;
}

FilterOutput BlackOverscanRemovalImpl::RunMode(TavIpImage& image) {
  switch (m_Filter.GetMode()) {
    case BlackOverscanRemoval::FilterMode::RemoveBlackOverscan:
      return DoRemoveBlackOverscan(image);
    case BlackOverscanRemoval::FilterMode::ClearBlackOverscan:
      return DoClearBlackOverscan(image);
  }
  throw TavFilterException(m_Filter.GetName());
}

void BlackOverscanRemovalImpl::CleanBorders(OstremImage& image,
                                            TavIpLib::ZrmBorderParams* outlines) {
  const TavIpLib::KitRect maxDepth{
      .left = m_Filter.GetMaxProcessingLeft().ToPixels(image.GetXResolution()),
      .top = m_Filter.GetMaxProcessingTop().ToPixels(image.GetYResolution()),
      .right = m_Filter.GetMaxProcessingRight().ToPixels(image.GetXResolution()),
      .bottom = m_Filter.GetMaxProcessingBottom().ToPixels(image.GetYResolution())};
  TavIpLib::KitRect edges;
  TavIpLib::OstremLib::Instance().CleanBlackBorders(image.GetOstremPageHandle(), maxDepth,
                                                    m_Filter.GetDoInvertCheck(), edges, outlines);
  m_Margins = {edges.left, edges.top, edges.right != 0 ? image.GetWidth() - edges.right : 0,
               edges.bottom != 0 ? image.GetHeight() - edges.bottom : 0};
}

FilterOutput BinaryBlackOverscanRemovalImpl::DoRemoveBlackOverscan(TavIpImage& image) {
  const std::unique_ptr<OstremImage> cleaned = CleanedCopy(image);
  const int cropped = OstremPageWrapper::OstremLib::CropImage(
      cleaned->GetOstremPageHandle(),
      {-m_Margins.left, -m_Margins.top, -m_Margins.right, -m_Margins.bottom});
  return cropped != 0 ? OstremImage::Adopt(cropped) : nullptr;
}

FilterOutput BinaryBlackOverscanRemovalImpl::DoClearBlackOverscan(TavIpImage& image) {
  return CleanedCopy(image);
}

std::unique_ptr<OstremImage> BinaryBlackOverscanRemovalImpl::CleanedCopy(TavIpImage& image) {
  auto copy = image.GetImageForFilter<OstremImage>(ColorFormat::BlackWhite0).Clone();
  CleanBorders(*copy);
  return copy;
}

FilterOutput ColorBlackOverscanRemovalImpl::DoRemoveBlackOverscan(TavIpImage& image) {
  auto& page = image.GetImageForFilter<TavmImage>();
  FindBorders(page);
  if (m_Margins == ImageRECT::Empty) return nullptr;
  return page.GetImageRegion(
      {m_Margins.left, m_Margins.top, page.GetWidth() - m_Margins.left - m_Margins.right,
       page.GetHeight() - m_Margins.top - m_Margins.bottom},
      Color::White);
}

FilterOutput ColorBlackOverscanRemovalImpl::DoClearBlackOverscan(TavIpImage& image) {
  auto& page = image.GetImageForFilter<TavmImage>();
  TavIpLib::ZrmBorderParams outlines;
  FindBorders(page, &outlines);
  return TavmImageFromPage(TavIpLib::CBlackOverscanRemoval::Run(
      page.GetTavmPageHandle(),
      {Take(outlines.left), Take(outlines.top), Take(outlines.right), Take(outlines.bottom)}));
}

void ColorBlackOverscanRemovalImpl::FindBorders(TavmImage& page,
                                                TavIpLib::ZrmBorderParams* outlines) {
  const bool isGrey = page.GetSamplesPerPixel() == 1;
  CleanBorders(*MakeSearchCopy(page, isGrey ? kGreySearchBrightness : kColorSearchBrightness),
               outlines);
}

}  // namespace Tavrenna::TavIp
