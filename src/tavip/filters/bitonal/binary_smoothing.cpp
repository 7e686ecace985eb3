#include <tavip/filters/bitonal/binary_smoothing.h>
#include <tavip/kit/api/shapes.h>

namespace Tavrenna::TavIp {

TAVIP_FLAG_NAMES(BinarySmoothingMode, None, TrimFirst, CornerBlack, CornerWhite)

const PropertyTable<BinarySmoothing>& BinarySmoothing::Properties() {
  using Self = BinarySmoothing;
  static const PropertyTable<Self> table(XmlLayout::kByName, {TAVIP_PROPERTY(Mode)});
  return table;
}

int BinarySmoothing::RunKit(const OstremImage&, int pageHandle) const {
  return Ostrem::ZRM_SmoothChar(pageHandle, static_cast<int>(m_Mode));
}

}  // namespace Tavrenna::TavIp
