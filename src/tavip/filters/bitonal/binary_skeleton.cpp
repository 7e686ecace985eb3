#include <tavip/filters/bitonal/binary_skeleton.h>
#include <tavip/kit/api/shapes.h>

namespace Tavrenna::TavIp {

int BinarySkeleton::RunKit(const OstremImage&, int pageHandle) const {
  return Ostrem::ZRM_ImageMorphology(pageHandle, Ostrem::kMorphSkeleton, 1, Ostrem::kFattenCross);
}

}  // namespace Tavrenna::TavIp
