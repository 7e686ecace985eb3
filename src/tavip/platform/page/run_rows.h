// A page as the black runs of its rows or columns.
//
// A line's record lists its transitions: for each black run the first position and the position
// after the last, so their number t is even. Columns are numbered from the left, and positions
// along a column count from the bottom of the page.
//
//   16-bit entries: record size in bytes, t transitions, the line's length three times
//   32-bit entries: record size in bytes, 0, t transitions, the line's length
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include <tavip/platform/page/page.h>

namespace Tavrenna {

inline constexpr int kRunRows16 = 4156;
inline constexpr int kRunColumns16 = 4157;
inline constexpr int kRunRows32 = 4166;
inline constexpr int kRunColumns32 = 4167;

// Points lines[0] to lines[lineCount - 1] at the records of the first lines: arrays of
// std::uint16_t or std::int32_t, which belong to the page and last until it is changed or freed.
// A grey or colour page is thresholded as text first. More lines than the page has give
// ERR_BAD_ARGUMENT, and a line that 16-bit entries cannot describe gives kTavmErrBadSize.
TavStatus TavmGetRunRows(const TavmPageStruct* page, int code, int lineCount, const void** lines);

// Reads the records that TavmGetRunRows delivered. The page must outlive it unchanged.
template <typename Entry>
class RunRows {
 public:
  // What a record holds before and after its transitions.
  static constexpr std::size_t kLeadingEntries = sizeof(Entry) == 2 ? 1 : 2;
  static constexpr std::size_t kClosingEntries = sizeof(Entry) == 2 ? 3 : 1;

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
  std::vector<const void*> m_lines;
};

}  // namespace Tavrenna
