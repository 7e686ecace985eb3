// A page's geometry, and its rows or columns as black runs, for the bitonal analysers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <tavip/framework/bridge/page_handle.h>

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

// The records of a page's lines (see platform/page/run_rows.h). They belong to the page and last
// until it is changed or freed. Positions along a column count from the bottom of the page.
template <typename Entry>
class RunRows {
 public:
  explicit RunRows(std::vector<const void*> lines) : m_lines(std::move(lines)) {}

  int LineCount() const { return static_cast<int>(m_lines.size()); }

  std::span<const Entry> Record(int line) const {
    const auto* entries = static_cast<const Entry*>(m_lines[line]);
    return {entries, entries[0] / sizeof(Entry)};
  }

  // For each black run its first position and the position after its last.
  std::span<const Entry> Transitions(int line) const {
    const std::span<const Entry> record = Record(line);
    return record.subspan(kLeadingEntries, record.size() - kLeadingEntries - kClosingEntries);
  }

 private:
  static constexpr std::size_t kLeadingEntries = sizeof(Entry) == 2 ? 1 : 2;
  static constexpr std::size_t kClosingEntries = sizeof(Entry) == 2 ? 3 : 1;

  std::vector<const void*> m_lines;
};

using RunRows16 = RunRows<std::uint16_t>;
using RunRows32 = RunRows<std::int32_t>;

// The first `lineCount` rows, or columns. Nothing when the page cannot deliver them, which callers
// report as ERR_OUT_OF_MEMORY.
std::optional<RunRows16> GetPageRuns16(const TavmPageStruct* page, int lineCount, bool byColumns);
std::optional<RunRows32> GetPageRuns32(const TavmPageStruct* page, int lineCount, bool byColumns);

}  // namespace TavIpLib
