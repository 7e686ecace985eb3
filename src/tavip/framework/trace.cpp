/*
 * Keeps the one tracer that the inline helpers of trace.h write through, and turns results and
 * image properties into trace lines.
 */
#include <tavip/framework/image.h>
#include <tavip/framework/result.h>
#include <tavip/framework/trace.h>
#include <tavip/platform/runtime/immortal.h>

namespace Tavrenna::TavIp {

const TavrennaTracer& TavIpTracer::GetTracer() {
  static const Immortal<TavrennaTracer> tracer("Tavrenna.TavIp");
  return *tracer;
}

void TraceResult(const TavIpResult& result) {
  // The test comes first because ToString() would otherwise do its work even with tracing off.
  if (IsTracing()) Trace(result.ToString());
}

void TraceImageValues(const ITavIpImage& image) {
  Trace("Width: {0}", image.GetWidth());
  Trace("Height: {0}", image.GetHeight());
  Trace("Color format: {0}", image.GetColorFormat().ToString());
  Trace("X-resolution: {0}", image.GetXResolution().ToString());
  Trace("Y-resolution: {0}", image.GetYResolution().ToString());
}

}  // namespace Tavrenna::TavIp
