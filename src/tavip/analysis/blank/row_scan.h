// What the blank page detectors look for in the rows of a page. A row is given as its transitions
// (see RunRows).
#pragma once

#include <cstdint>
#include <span>

#include <tavip/framework/bridge/page_runs.h>

namespace TavIpLib {

using RowTransitions = std::span<const std::int32_t>;

// The part of a page inside its margins; `right` and `bottom` are the first column and row beyond.
struct ScanArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  std::int64_t Width() const { return std::int64_t{right} - left; }
  std::int64_t Height() const { return std::int64_t{bottom} - top; }
  // A page counts as dusty, and its specks are ignored, from this many dirty rows on.
  int DustyRowCount() const { return static_cast<int>(Height() / 4); }
};

// Calls visit(length), for as long as that returns true, for the runs that touch neither margin.
template <typename Visit>
void ForEachInnerRun(RowTransitions row, const ScanArea& area, Visit visit) {
  for (std::size_t i = 0; i < row.size() && row[i + 1] < area.right; i += 2) {
    if (row[i] > area.left && !visit(row[i + 1] - row[i])) return;
  }
}

// The rows of the area that hold three or more specks, which are inner runs of at most
// `speckLength` pixels. Counting stops at `limit`.
int CountDirtyRows(const RunRows32& rows, const ScanArea& area, int speckLength, int limit);

// Counts clumps: streaks of inked rows that are long enough to be print rather than dirt. A streak
// counts once it has ended, so the shadow along the bottom edge of a scan does not.
class ClumpCounter {
 public:
  ClumpCounter(int lineNoise, std::int64_t minRows) : m_lineNoise(lineNoise), m_minRows(minRows) {}

  bool IsInked(int black) const { return black > m_lineNoise; }
  // Takes the black pixels of the next row. True when that row ends a clump.
  bool AddRow(int black);
  int Count() const { return m_count; }

 private:
  int m_lineNoise;
  std::int64_t m_minRows;
  int m_streak = 0;
  int m_count = 0;
};

// The black pixels of a row, of its columns `left` to `right` - 1, and of those columns in the rows
// `top` to `bottom` - 1.
int RowBlack(RowTransitions row);
int RowClippedBlack(RowTransitions row, int left, int right);
std::int64_t SumClippedBlack(const RunRows32& rows, int left, int top, int right, int bottom);

}  // namespace TavIpLib
