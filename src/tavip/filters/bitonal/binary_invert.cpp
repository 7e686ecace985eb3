/*
 * Inverts the page with a single kit call, whose code is returned.
 */
#include <tavip/filters/bitonal/binary_invert.h>
#include <tavip/kit/api/kit.h>

namespace Tavrenna::TavIp {

int BinaryInvert::RunKit(const OstremImage&, int pageHandle) const {
  return Ostrem::ZRM_ImageInvert(pageHandle);
}

}  // namespace Tavrenna::TavIp
