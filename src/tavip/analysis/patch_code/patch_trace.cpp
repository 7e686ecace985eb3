/*
 * Opens and closes the debug files of one search and writes the run dumps. The constructor takes
 * the lock, opens the trace and publishes it in g_patchTrace, through which PatchTrace() writes;
 * the destructor withdraws it.
 */
#include <tavip/analysis/patch_code/patch_struct.h>
#include <tavip/analysis/patch_code/patch_trace.h>
#include <tavip/platform/system/debug_output.h>

namespace TavIpLib {

using Tavrenna::DebugFilePath;

namespace {

std::mutex g_debugFilesLock;

}  // namespace

PatchDebugFiles::PatchDebugFiles(int flags)
    : m_dumpsRuns((flags & kPatchDumpRuns) != 0), m_turn(g_debugFilesLock, std::defer_lock) {
  const bool traces = (flags & kPatchTrace) != 0;
  // Locked before opening, since opening empties a file that another search may still be writing.
  if (traces || m_dumpsRuns) m_turn.lock();
  if (traces) m_trace.open(DebugFilePath("c:\\code.dat"), std::ios::binary);
  if (m_trace.is_open()) g_patchTrace.file = &m_trace;
}

PatchDebugFiles::~PatchDebugFiles() {
  // Runs before the members are destroyed, so the thread is not left pointing at a dead stream.
  // The file then closes before the lock is released.
  if (m_trace.is_open()) g_patchTrace.file = nullptr;
}

void PatchDebugFiles::DumpRuns(const RunRows32& lines, bool byColumns) const {
  if (!m_dumpsRuns) return;
  // Each call empties the file, so it holds the latest dump for its direction.
  std::ofstream file(DebugFilePath(byColumns ? "c:\\vruns.dat" : "c:\\hruns.dat"),
                     std::ios::binary);
  file << "\n============================ NEW RUN =======================\n";
  for (int line = 0; line < lines.LineCount(); ++line) {
    const auto transitions = lines.Transitions(line);
    file << fmt::sprintf("%04d: [%4d] ", line, transitions.size());
    for (const int position : transitions) file << fmt::sprintf("%4d ", position);
    file << fmt::sprintf("%4d \n", lines.Record(line).back());
  }
}

}  // namespace TavIpLib
