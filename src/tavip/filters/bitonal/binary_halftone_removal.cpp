/*
 * Hands the page to the kit's halftone removal, with null as second argument.
 */
#include <tavip/filters/bitonal/binary_halftone_removal.h>
#include <tavip/kit/api/cleanup.h>

namespace Tavrenna::TavIp {

int BinaryHalftoneRemoval::RunKit(const OstremImage&, int pageHandle) const {
  return Ostrem::ZRM_RemoveHalftone(pageHandle, nullptr);
}

}  // namespace Tavrenna::TavIp
