/*
 * Thickens the black of a page through the kit's morphology call, with the amount and direction
 * held by the base class. Directions are flags and go over as one integer, so Horizontal with
 * Vertical arrives as 3.
 */
#include <tavip/filters/bitonal/binary_dilation.h>
#include <tavip/kit/api/shapes.h>

namespace Tavrenna::TavIp {

TAVIP_FLAG_NAMES(DilateDirection, None, Horizontal, Vertical, Diagonal)

const PropertyTable<BinaryDilation>& BinaryDilation::Properties() {
  using Self = BinaryDilation;
  static const PropertyTable<Self> table(XmlLayout::kByName,
                                         {TAVIP_PROPERTY(Direction), TAVIP_PROPERTY(Amount)});
  return table;
}

int BinaryDilation::RunKit(const OstremImage&, int pageHandle) const {
  return Ostrem::ZRM_ImageMorphology(pageHandle, Ostrem::kMorphDilate, GetAmount(),
                                     static_cast<int>(GetDirection()));
}

}  // namespace Tavrenna::TavIp
