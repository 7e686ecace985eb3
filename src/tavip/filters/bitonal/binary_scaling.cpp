/*
 * Resizes a page, either to fit within Width and Height or to give both axes the same resolution.
 * Run works out a scale for each axis, in units where kFullSize means unchanged, lets the kit
 * scale or clones the page, and then writes the resolution to the new page.
 */
#include <algorithm>
#include <utility>

#include <tavip/filters/bitonal/binary_scaling.h>
#include <tavip/framework/value_checks.h>
#include <tavip/kit/api/kit.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {
namespace {

// A quarter of black makes a pixel black, so that thin strokes survive a reduction.
constexpr Ostrem::tag_SCALE kScale{.mode = Ostrem::kScaleThreshold,
                                   .brightness = 128,
                                   .contrast = 128,
                                   .greyLevels = 255,
                                   .thresholdPercent = 25};

}  // namespace

void BinaryScaling::SetWidth(TavIpDistance value) {
  SetLocked(m_Width, Positive(value));
}

void BinaryScaling::SetHeight(TavIpDistance value) {
  SetLocked(m_Height, Positive(value));
}

const PropertyTable<BinaryScaling>& BinaryScaling::Properties() {
  using Self = BinaryScaling;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(Width), TAVIP_PROPERTY(Height), TAVIP_PROPERTY(ResolutionAlignment)});
  return table;
}

// The division rounds down, and `size` must not be 0. A target of 850 for a size of 1700 gives
// half of kFullSize.
int BinaryScaling::PercentFor(int targetSize, int size) const {
  if (targetSize > Ostrem::kMaxImageSize) {
    Fail("The image has a dimension greater than 32K pixels.");
  }
  return targetSize * Ostrem::kFullSize / size;
}

FilterOutput BinaryScaling::Run(OstremImage& image, TavIpResult&, bool) {
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  int xDpi = ResolutionOrDefault(image.GetXResolution()).Numerator;
  int yDpi = ResolutionOrDefault(image.GetYResolution()).Numerator;
  int xPercent = 0;
  int yPercent = 0;
  // The coarser axis is enlarged to match the finer one. At 204 by 98 dpi, a width of 1728 stays
  // as it is, while a height of 1100 becomes 2289.
  if (m_ResolutionAlignment) {
    const int dpi = std::max(xDpi, yDpi);
    xPercent = PercentFor(width * dpi / xDpi, width);
    yPercent = PercentFor(height * dpi / yDpi, height);
    xDpi = yDpi = dpi;
  } else {
    // The smaller scale goes to both axes, which keeps the proportions and fits the page within
    // both limits.
    xPercent = yPercent = std::min(PercentFor(m_Width.ToPixels(xDpi), width),
                                   PercentFor(m_Height.ToPixels(yDpi), height));
  }
  // The larger scale decides for both, before the kit gets them.
  if (!std::in_range<Ostrem::Percent>(std::max(xPercent, yPercent))) Fail();

  // The kit would take full size for an enlargement, which leaves the last row white.
  const bool fullSize = xPercent == Ostrem::kFullSize && yPercent == Ostrem::kFullSize;
  std::unique_ptr<OstremImage> scaled =
      fullSize ? image.Clone()
               : TakeKitImage(Ostrem::ZRM_ScaleImageToImage(image.GetOstremPageHandle(), xPercent,
                                                            yPercent, &kScale));
  // Takes the vertical resolution first. Writing to the new page leaves that of the input alone.
  if (Ostrem::ZRM_SetImageDpi(scaled->GetOstremPageHandle(), yDpi, xDpi) < 0) Fail();
  return scaled;
}

}  // namespace Tavrenna::TavIp
