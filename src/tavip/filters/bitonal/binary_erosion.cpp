/*
 * Thins the black of a page with the same kit call that dilation uses, told apart by kMorphErode.
 * Direction flags go over as one integer, so Horizontal with Diagonal arrives as 5.
 */
#include <tavip/filters/bitonal/binary_erosion.h>
#include <tavip/kit/api/shapes.h>

namespace Tavrenna::TavIp {

TAVIP_FLAG_NAMES(EroseDirection, None, Horizontal, Vertical, Diagonal)

const PropertyTable<BinaryErosion>& BinaryErosion::Properties() {
  using Self = BinaryErosion;
  static const PropertyTable<Self> table(XmlLayout::kByName,
                                         {TAVIP_PROPERTY(Direction), TAVIP_PROPERTY(Amount)});
  return table;
}

int BinaryErosion::RunKit(const OstremImage&, int pageHandle) const {
  return Ostrem::ZRM_ImageMorphology(pageHandle, Ostrem::kMorphErode, GetAmount(),
                                     static_cast<int>(GetDirection()));
}

}  // namespace Tavrenna::TavIp
