#pragma once

#include <mutex>

namespace TavCommon {

// A lock that the thread which holds it may take again.
using CriticalSection = std::recursive_mutex;
using ScopedCriticalSection = std::scoped_lock<CriticalSection>;

}  // namespace TavCommon
