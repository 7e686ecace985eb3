// The filter API's diagnostic trace. Internal: no public header includes this one.
#pragma once

#include <string_view>

#include <tavip/platform/imaging/tracer.h>

namespace Tavrenna::TavIp {

class ITavIpImage;
class TavIpResult;

class TavIpTracer {
 public:
  static const TavrennaTracer& GetTracer();
};

// Ask before working out an argument that costs anything.
inline bool IsTracing() {
  return TavIpTracer::GetTracer().Enabled();
}

// One line, if tracing is on. "{0}" in the format stands for the first argument, and so on.
template <typename... Args>
void Trace(std::string_view format, const Args&... args) {
  TavIpTracer::GetTracer().Info(format, args...);
}

// The same for a failure that is not thrown.
template <typename... Args>
void TraceError(std::string_view format, const Args&... args) {
  TavIpTracer::GetTracer().Error(format, args...);
}

void TraceResult(const TavIpResult& result);

// Size, colour format and resolutions, a line each.
void TraceImageValues(const ITavIpImage& image);

}  // namespace Tavrenna::TavIp
