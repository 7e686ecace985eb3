/*
 * Forwards progress reports to the one installed callback and returns its answer. Counters shared
 * by all reports hold back nested brackets and, while a CancelShield lives, replace the answer
 * with 1.
 */
#include <algorithm>
#include <cstring>

#include <tavip/kit/core/progress.h>

namespace Ostrem {
namespace {

ProgressProc g_callback;
void* g_userBlock;
int g_openBrackets;
int g_shields;

// Counts the bracket, if `code` is one, and tells whether it lies inside another.
bool IsInnerBracket(int code) {
  if (code == kProgressOpen) return ++g_openBrackets > 1;
  if (code != kProgressClose) return false;
  // Stopping at 0 keeps an unmatched close from making a later inner bracket look like the
  // outermost.
  g_openBrackets = std::max(g_openBrackets - 1, 0);
  return g_openBrackets > 0;
}

}  // namespace

void InstallProgressProc(ProgressProc callback, void* userBlock) {
  g_callback = callback;
  g_userBlock = userBlock;
}

int ReportProgress(ImageHandle image, int code, int step) {
  // The bracket test comes first so that nesting is counted even while no callback is installed.
  if (IsInnerBracket(code) || !g_callback) return 1;
  if (g_userBlock) {
    const ProgressStatus status{static_cast<std::uint16_t>(image), static_cast<std::uint16_t>(code),
                                static_cast<std::uint16_t>(step)};
    std::memcpy(g_userBlock, &status, sizeof status);
  }
  const int answer = g_callback(g_userBlock, code, step, image);
  return g_shields > 0 ? 1 : answer;
}

CancelShield::CancelShield() {
  ++g_shields;
}

CancelShield::~CancelShield() {
  --g_shields;
}

}  // namespace Ostrem
