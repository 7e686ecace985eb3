#include <tavip/platform/imaging/tracer.h>
#include <tavip/platform/system/debug_output.h>

namespace Tavrenna {

bool TavrennaTracer::Enabled() const {
  return IsDebugOutputEnabled();
}

void TavrennaTracer::Info(std::string_view text) const {
  if (Enabled()) OutputDebugString(fmt::format("{}: {}\n", m_name, text));
}

void TavrennaTracer::Error(std::string_view text) const {
  if (Enabled()) OutputDebugString(fmt::format("{} [error]: {}\n", m_name, text));
}

}  // namespace Tavrenna
