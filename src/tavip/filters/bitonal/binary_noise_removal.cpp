/*
 * Cleans specks from a page by giving the kit the largest width, height and area of a speck, and a
 * distance to the remaining black. The area is not a setting of its own but a percentage of the
 * width and height limits.
 */
#include <tavip/filters/bitonal/binary_noise_removal.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/value_checks.h>
#include <tavip/kit/api/cleanup.h>

namespace Tavrenna::TavIp {

using namespace Ostrem;

void BinaryNoiseRemoval::SetMaxWidth(TavIpDistance value) {
  SetLocked(m_MaxWidth, NotNegative(value));
}

void BinaryNoiseRemoval::SetMaxHeight(TavIpDistance value) {
  SetLocked(m_MaxHeight, NotNegative(value));
}

void BinaryNoiseRemoval::SetMinDist(TavIpDistance value) {
  SetLocked(m_MinDist, NotNegative(value));
}

void BinaryNoiseRemoval::SetMaxAreaPercent(int value) {
  SetLocked(m_MaxAreaPercent, InRange(value, 0, 100));
}

const PropertyTable<BinaryNoiseRemoval>& BinaryNoiseRemoval::Properties() {
  using Self = BinaryNoiseRemoval;
  static const PropertyTable<Self> table(XmlLayout::kByName,
                                         {TAVIP_PROPERTY(MaxWidth), TAVIP_PROPERTY(MaxHeight),
                                          TAVIP_PROPERTY(MinDist), TAVIP_PROPERTY(MaxAreaPercent)});
  return table;
}

int BinaryNoiseRemoval::RunKit(const OstremImage& image, int pageHandle) const {
  tag_NOISE limits{.MaxWidth = ToCoordinate(m_MaxWidth.ToPixels(image.GetXResolution())),
                   .MaxHeight = ToCoordinate(m_MaxHeight.ToPixels(image.GetYResolution())),
                   .MinDist = ToCoordinate(m_MinDist.ToPixels(image.GetYResolution()))};
  // Needs the pixel limits set above. Multiplying in 64 bits keeps the product from overflowing an
  // int, and dividing last keeps the percentage from being cut to 0: limits of 3 by 3 pixels at 50
  // percent give 450 / 100, so 4.
  limits.MaxArea =
      ToCoordinate(std::int64_t{limits.MaxHeight} * limits.MaxWidth * m_MaxAreaPercent / 100);
  return ZRM_CleanNoise(pageHandle, &limits);
}

}  // namespace Tavrenna::TavIp
