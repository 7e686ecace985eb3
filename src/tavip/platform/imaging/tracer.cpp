#include <new>

#include <tavip/platform/imaging/tracer.h>
#include <tavip/platform/system/debug_output.h>

namespace Tavrenna {

bool TavrennaTracer::Enabled() const {
  return IsDebugOutputEnabled();
}

void TavrennaTracer::Info(std::string_view text) const {
  Info("{0}", text);
}

void TavrennaTracer::Error(std::string_view text) const {
  Error("{0}", text);
}

void TavrennaTracer::Write(Level level, std::string_view format, fmt::format_args args) const {
  if (!Enabled()) return;
  try {
    OutputDebugString(fmt::format("{}{}: {}\n", m_name, level == Level::kError ? " [error]" : "",
                                  fmt::vformat(format, args)));
  } catch (const std::bad_alloc&) {
    // The line is lost, and the work goes on.
  }
}

}  // namespace Tavrenna
