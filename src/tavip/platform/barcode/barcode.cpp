/*
 * Formats a barcode as one string, its text unescaped.
 */
#include <tavip/platform/barcode/barcode.h>

namespace Tavrenna {

std::string Barcode::ToString() const {
  // Unqualified, ToString would find only this member.
  return Tavrenna::ToString(Type) + " " + GetRectangle().ToString() + " " + Text;
}

}  // namespace Tavrenna
