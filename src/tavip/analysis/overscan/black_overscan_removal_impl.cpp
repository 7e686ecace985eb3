/*
 * Takes black scan borders off a page, either by cutting it down to what lies inside them or by
 * painting them white. Run picks the mode, and the subclass then has CleanBorders find the borders
 * on a bitonal image, which leaves their margins in m_Margins. That field links the steps:
 * BandsToCut and the reported results read it, so they have to come after the search.
 */
#include <tavip/analysis/overscan/black_overscan_removal_impl.h>
#include <tavip/analysis/overscan/border_painter.h>
#include <tavip/analysis/threshold/search_copy.h>
#include <tavip/framework/exceptions.h>

namespace Tavrenna::TavIp {
namespace {

// High, so that only what is nearly black counts as overscan.
constexpr int kGreySearchBrightness = 70;
constexpr int kColorSearchBrightness = 97;

// Moves the depths out of `outline`, so its profile must not be read again afterwards.
TavIpLib::CBorderParam Take(TavIpLib::ZrmBorderParam& outline) {
  return {std::move(outline.profile), outline.width};
}

// The kit names the last column and row of the left and top bands, while the right and bottom
// margins are one more than their bands are wide; 0 is a side without a band. What is cut from each
// side, so that exactly the page inside the bands stays.
ImageRECT BandsToCut(const ImageRECT& margins) {
  // With margins of 9 on the left and 6 on the right, columns 0 to 9 go on the left, which is 10,
  // and 5 go on the right.
  const auto nearSide = [](int margin) { return margin > 0 ? margin + 1 : 0; };
  const auto farSide = [](int margin) { return margin > 0 ? margin - 1 : 0; };
  return {nearSide(margins.left), nearSide(margins.top), farSide(margins.right),
          farSide(margins.bottom)};
}

}  // namespace

FilterOutput BlackOverscanRemovalImpl::Run(TavIpImage& image, TavIpResult& result) {
  // Must come first, since it fills m_Margins. The results carry the kit's raw margins, not the
  // amounts cut, and are added even when the output is null.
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
  // The kit gives the right and bottom edges as positions from the left and top, so they are
  // turned into distances from the far side: 990 on a page 1000 wide becomes 10. A 0 means no
  // border and must stay 0, or the whole width would count as margin.
  m_Margins = {edges.left, edges.top, edges.right != 0 ? image.GetWidth() - edges.right : 0,
               edges.bottom != 0 ? image.GetHeight() - edges.bottom : 0};
}

FilterOutput BinaryBlackOverscanRemovalImpl::DoRemoveBlackOverscan(TavIpImage& image) {
  std::unique_ptr<OstremImage> cleaned = CleanedCopy(image);
  const ImageRECT cut = BandsToCut(m_Margins);
  if (cut == ImageRECT::Empty) {
    // A right or bottom margin of 1 cuts nothing and yet is a border, so the whitened copy is
    // still returned. Null is kept for a page without any margin.
    return m_Margins == ImageRECT::Empty ? nullptr : FilterOutput(std::move(cleaned));
  }
  const int cropped = OstremPageWrapper::OstremLib::CropImage(
      cleaned->GetOstremPageHandle(), {-cut.left, -cut.top, -cut.right, -cut.bottom});
  return cropped != 0 ? OstremImage::Adopt(cropped) : nullptr;
}

FilterOutput BinaryBlackOverscanRemovalImpl::DoClearBlackOverscan(TavIpImage& image) {
  return CleanedCopy(image);
}

std::unique_ptr<OstremImage> BinaryBlackOverscanRemovalImpl::CleanedCopy(TavIpImage& image) {
  // CleanBorders whitens in place, so it works on a clone and the caller's page keeps its pixels.
  auto copy = image.GetImageForFilter<OstremImage>(ColorFormat::BlackWhite0).Clone();
  CleanBorders(*copy);
  return copy;
}

FilterOutput ColorBlackOverscanRemovalImpl::DoRemoveBlackOverscan(TavIpImage& image) {
  auto& page = image.GetImageForFilter<TavmImage>();
  FindBorders(page);
  const ImageRECT cut = BandsToCut(m_Margins);
  if (cut == ImageRECT::Empty) return nullptr;
  // The region is given as position and size: cuts of 10 left and 9 right on a page 1000 wide keep
  // 981 columns from column 10.
  return page.GetImageRegion({cut.left, cut.top, page.GetWidth() - cut.left - cut.right,
                              page.GetHeight() - cut.top - cut.bottom},
                             Color::White);
}

FilterOutput ColorBlackOverscanRemovalImpl::DoClearBlackOverscan(TavIpImage& image) {
  auto& page = image.GetImageForFilter<TavmImage>();
  TavIpLib::ZrmBorderParams outlines;
  FindBorders(page, &outlines);
  // The depths found on the search copy are applied to the page unscaled, so both must have the
  // same size in pixels.
  return TavmImageFromPage(TavIpLib::CBlackOverscanRemoval::Run(
      page.GetTavmPageHandle(),
      {Take(outlines.left), Take(outlines.top), Take(outlines.right), Take(outlines.bottom)}));
}

void ColorBlackOverscanRemovalImpl::FindBorders(TavmImage& page,
                                                TavIpLib::ZrmBorderParams* outlines) {
  const bool isGrey = page.GetSamplesPerPixel() == 1;
  // The whitening lands on the temporary copy and is dropped with it; only m_Margins and
  // `outlines` outlive the call.
  CleanBorders(*MakeSearchCopy(page, isGrey ? kGreySearchBrightness : kColorSearchBrightness),
               outlines);
}

}  // namespace Tavrenna::TavIp
