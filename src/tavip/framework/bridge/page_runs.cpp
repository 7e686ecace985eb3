/*
 * Reads a page's size and resolutions from its tags and fetches its rows or columns as black runs.
 * Both run readers share one template, which checks the line count and collects a pointer for each
 * line.
 */
#include <tavip/framework/bridge/page_runs.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/platform/page/resolution.h>
#include <tavip/platform/page/run_rows.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

// Entry must fit `code`, since the lines arrive as untyped pointers: the 16-bit codes go with
// std::uint16_t, the 32-bit ones with std::int32_t.
template <typename Entry>
std::optional<RunRows<Entry>> GetPageRuns(const TavmPageStruct* page, int lineCount, int code) {
  // Checked before the vector is sized, where a negative count would become a huge unsigned one.
  if (lineCount <= 0 || lineCount > kMaxPageSide) return std::nullopt;
  std::vector<const void*> lines(lineCount);
  if (TavmGetRunRows(page, code, lineCount, lines.data()) != kStatusOk) return std::nullopt;
  return RunRows<Entry>(std::move(lines));
}

}  // namespace

PAGE_INFO GetPageInfo(const TavmPageStruct* page) {
  return {.width = GetPageTagOrThrow(page, kTagImageWidth),
          .height = GetPageTagOrThrow(page, kTagImageLength),
          .xdpi = WholeDpiOrDefault(GetPageTagOrThrow(page, kTagXResolution)),
          .ydpi = WholeDpiOrDefault(GetPageTagOrThrow(page, kTagYResolution))};
}

int GetPageGeometry(const TavmPageStruct* page, std::uint16_t* ydpi, std::uint16_t* xdpi,
                    std::uint32_t* width, std::uint32_t* height) {
  // Everything is read before the first value is stored, so a throw leaves the caller's variables
  // untouched.
  const PAGE_INFO info = GetPageInfo(page);
  *ydpi = info.ydpi;
  *xdpi = info.xdpi;
  *width = info.width;
  *height = info.height;
  return info.height;
}

std::optional<RunRows16> GetPageRuns16(const TavmPageStruct* page, int lineCount, bool byColumns) {
  return GetPageRuns<std::uint16_t>(page, lineCount, byColumns ? kRunColumns16 : kRunRows16);
}

std::optional<RunRows32> GetPageRuns32(const TavmPageStruct* page, int lineCount, bool byColumns) {
  return GetPageRuns<std::int32_t>(page, lineCount, byColumns ? kRunColumns32 : kRunRows32);
}

}  // namespace TavIpLib
