// The debug files of a patch code search.
#pragma once

#include <fstream>
#include <mutex>
#include <string_view>

#include <fmt/printf.h>

#include <tavip/framework/bridge/page_runs.h>

namespace TavIpLib {

// Opens the files that the flags of a search ask for, and makes them those of the calling thread
// while it lives. Searches with debug files take turns, because the file names are fixed; others
// neither wait for them nor write to them. A file that cannot be written is no failure.
class PatchDebugFiles {
 public:
  explicit PatchDebugFiles(int flags);
  ~PatchDebugFiles();

  void DumpRuns(const RunRows32& lines, bool byColumns) const;

 private:
  const bool m_dumpsRuns;
  std::unique_lock<std::mutex> m_turn;
  std::ofstream m_trace;
};

// A thread's open trace file, if any, and the number of the row or column that it is decoding.
struct PatchTraceState {
  std::ostream* file = nullptr;
  int line = 0;
};

inline constinit thread_local PatchTraceState g_patchTrace;

inline bool IsPatchTracing() {
  return g_patchTrace.file != nullptr;
}

// Formats like printf and writes exactly that text, if the thread has a trace file.
template <typename... Args>
void PatchTrace(const char* format, const Args&... args) {
  if (IsPatchTracing()) [[unlikely]] {
    *g_patchTrace.file << fmt::sprintf(format, args...);
  }
}

}  // namespace TavIpLib
