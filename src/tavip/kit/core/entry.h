// The frame around the kit's entries.
//
// Inside the kit, code uses std::vector freely and lets std::bad_alloc fly, holding whatever must
// be released in guards. An entry stops the exception here, so that callers only see result codes.
#pragma once

#include <new>
#include <stdexcept>

#include <tavip/kit/core/result.h>

namespace Ostrem {

// Hooks on every traced entry; the one place to add logging or timing. Level 0 is a whole
// operation, 1 an area or ROI call, 2 a small query.
inline int TraceInit(int /*level*/) {
  return 0;
}
inline void TraceEnter(int /*level*/, const char* /*name*/) {}
inline void TraceExit(int /*level*/, ZrmResult /*result*/) {}

// The result of `body()`, or kErrNoMemory when it runs out of memory.
template <typename Body>
ZrmResult Guarded(Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  } catch (const std::length_error&) {
    return kErrNoMemory;
  }
}

// Guarded, between the trace hooks.
template <typename Body>
ZrmResult Traced(int level, const char* name, Body&& body) {
  TraceEnter(level, name);
  const ZrmResult result = Guarded(body);
  TraceExit(level, result);
  return result;
}

}  // namespace Ostrem
