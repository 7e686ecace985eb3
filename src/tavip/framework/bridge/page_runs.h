// A page's geometry, and its rows or columns as black runs, for the bitonal analysers.
#pragma once

#include <cstdint>
#include <optional>

#include <tavip/framework/bridge/page_handle.h>
#include <tavip/platform/page/run_rows.h>

namespace TavIpLib {

struct PAGE_INFO {
  int width = 0;
  int height = 0;
  // Whole dots per inch, at least 1; 300 for a page that has no resolution.
  int xdpi = 0;
  int ydpi = 0;
};

// Throws PageStatusException when the tags cannot be read.
PAGE_INFO GetPageInfo(const TavmPageStruct* page);
// The same field by field; returns the height.
int GetPageGeometry(const TavmPageStruct* page, std::uint16_t* ydpi, std::uint16_t* xdpi,
                    std::uint32_t* width, std::uint32_t* height);

using RunRows16 = Tavrenna::RunRows<std::uint16_t>;
using RunRows32 = Tavrenna::RunRows<std::int32_t>;

// The first `lineCount` rows, or columns. Nothing when the page cannot deliver them, which callers
// report as ERR_OUT_OF_MEMORY.
std::optional<RunRows16> GetPageRuns16(const TavmPageStruct* page, int lineCount, bool byColumns);
std::optional<RunRows32> GetPageRuns32(const TavmPageStruct* page, int lineCount, bool byColumns);

}  // namespace TavIpLib
