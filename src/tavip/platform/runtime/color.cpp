/*
 * Writes a colour as text, with its four channels in decimal.
 */
#include <fmt/core.h>

#include <tavip/platform/runtime/color.h>

namespace Tavrenna {

std::string Color::ToString() const {
  return fmt::format("Color [A={}, R={}, G={}, B={}]", A, R, G, B);
}

}  // namespace Tavrenna
