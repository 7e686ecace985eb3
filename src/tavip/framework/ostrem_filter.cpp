/*
 * Runs the stored kit operation on the whole page, on a ROI or around a protected area, depending
 * on the filter's region. Run first picks the image to change, the given one or a clone, and
 * RunInRegion then does the work on it.
 */
#include <tavip/framework/exceptions.h>
#include <tavip/framework/ostrem_filter.h>
#include <tavip/framework/ostrem_image.h>

namespace Tavrenna::TavIp {

FilterOutput OstremFilter::Run(OstremImage& image, TavIpResult& result, bool allowModify) const {
  if (allowModify) {
    RunInRegion(image, result);
    return FilterOutput::InPlace(image);
  }
  std::unique_ptr<OstremImage> copy = image.Clone();
  RunInRegion(*copy, result);
  return copy;
}

void OstremFilter::RunInRegion(OstremImage& image, TavIpResult& result) const {
  const int wholePage = image.GetOstremPageHandle();
  const std::shared_ptr<TavIpRegion> region = m_OstremFilter.GetRegion();
  if (!region) return m_OstremFilterRun(image, wholePage, result);

  const std::optional<Rectangle> area = image.ValidateRegion(image.RectangleOf(*region));
  switch (region->GetRegionType()) {
    case TavIpRegionType::RegionOfInterest: {
      const auto roi = area ? image.CreateROI(*area) : nullptr;
      return m_OstremFilterRun(image, roi ? roi->GetPageHandle() : wholePage, result);
    }
    case TavIpRegionType::ExcludeRegion: {
      // The operation sees the whole page, so the excluded pixels are saved before it runs and
      // pasted back over its result.
      const auto saved = area ? image.ExtractArea(*area) : nullptr;
      m_OstremFilterRun(image, wholePage, result);
      if (saved) image.PasteArea(*saved, area->X, area->Y);
      return;
    }
  }
  throw TavFilterException(m_OstremFilter.GetName());
}

}  // namespace Tavrenna::TavIp
