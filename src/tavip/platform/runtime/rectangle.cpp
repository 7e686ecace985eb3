#include <fmt/core.h>

#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

std::string Point::ToString() const {
  return fmt::format("{{X={},Y={}}}", X, Y);
}

std::string Rectangle::ToString() const {
  return fmt::format("{{X={},Y={},Width={},Height={}}}", X, Y, Width, Height);
}

}  // namespace Tavrenna
