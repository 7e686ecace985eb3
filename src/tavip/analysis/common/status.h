#pragma once

#include <new>

#include <tavip/framework/bridge/exception.h>
#include <tavip/platform/page/status.h>

namespace TavIpLib {

// The boundary of an analyser that reports by status: what `analysis` returns, or else the status
// of the failure that it threw.
template <typename Analysis>
int ResultOrStatus(Analysis&& analysis) {
  try {
    return analysis();
  } catch (const PageStatusException& failure) {
    return failure.GetStatus();
  } catch (const OutOfMemoryException&) {
    return Tavrenna::ERR_OUT_OF_MEMORY;
  } catch (const std::bad_alloc&) {
    return Tavrenna::ERR_OUT_OF_MEMORY;
  }
}

}  // namespace TavIpLib
