/*
 * Runs a Threshold over a page and copies the outcome into a new kit image; the overload that
 * takes a brightness sets up its own filter first.
 */
#include <tavip/analysis/threshold/search_copy.h>
#include <tavip/framework/filter_access.h>
#include <tavip/framework/page_image.h>

namespace Tavrenna::TavIp {

std::unique_ptr<OstremImage> MakeSearchCopy(TavmImage& image, Threshold& threshold) {
  TavIpResult unused;
  const FilterOutput bitonal = FilterAccess::Run(threshold, image, unused, /*allowModify=*/false);
  auto copy = std::make_unique<OstremImage>();
  // A null output means that the filter had nothing to change, so the page itself is copied.
  TavIpImage::CopyImage(bitonal ? *bitonal.Get() : image, *copy, ColorFormat::BlackWhite0);
  return copy;
}

std::unique_ptr<OstremImage> MakeSearchCopy(TavmImage& image, int brightness) {
  constexpr int kFullContrast = 100;
  Threshold threshold;
  threshold.SetMode(TavImaging::ThresholdMode::Fast);
  threshold.SetAlgorithm(TavImaging::ThresholdAlgorithm::Image);
  threshold.SetBrightness(brightness);
  threshold.SetContrast(kFullContrast);
  return MakeSearchCopy(image, threshold);
}

}  // namespace Tavrenna::TavIp
