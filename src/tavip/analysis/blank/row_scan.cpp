/*
 * Walks rows given as pairs of run start and run end to find dirt, clumps and black pixels.
 * ClumpCounter keeps its streak between calls, so it must get the rows in order from top to
 * bottom.
 */
#include <algorithm>
#include <limits>

#include <tavip/analysis/blank/row_scan.h>

namespace TavIpLib {
namespace {

constexpr int kSpecksOfADirtyRow = 3;

bool IsDirty(RowTransitions row, const ScanArea& area, int speckLength) {
  int specks = 0;
  ForEachInnerRun(row, area, [&](int length) {
    specks += length <= speckLength;
    // Stops at the third speck, so the count never passes the number it is compared with.
    return specks < kSpecksOfADirtyRow;
  });
  return specks == kSpecksOfADirtyRow;
}

}  // namespace

int CountDirtyRows(const RunRows32& rows, const ScanArea& area, int speckLength, int limit) {
  int count = 0;
  for (int y = area.top; y < area.bottom && count < limit; ++y) {
    count += IsDirty(rows.Transitions(y), area, speckLength);
  }
  return count;
}

bool ClumpCounter::AddRow(int black) {
  if (IsInked(black)) {
    ++m_streak;
    return false;
  }
  // The test for a streak above 0 matters when m_minRows is 0; without it each empty row would end
  // a clump.
  const bool endsClump = m_streak > 0 && m_streak >= m_minRows;
  m_count += endsClump;
  m_streak = 0;
  return endsClump;
}

int RowBlack(RowTransitions row) {
  return RowClippedBlack(row, 0, std::numeric_limits<int>::max());
}

int RowClippedBlack(RowTransitions row, int left, int right) {
  int black = 0;
  for (std::size_t i = 0; i < row.size() && row[i] < right; i += 2) {
    // With columns 15 to 39, runs 10-20 and 30-50 add 5 and 10. A run wholly left of the range
    // ends up with start past end and adds nothing.
    const int start = std::max(row[i], left);
    const int end = std::min(row[i + 1], right);
    if (start < end) black += end - start;
  }
  return black;
}

std::int64_t SumClippedBlack(const RunRows32& rows, int left, int top, int right, int bottom) {
  std::int64_t black = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, rows.LineCount()); ++y) {
    black += RowClippedBlack(rows.Transitions(y), left, right);
  }
  return black;
}

}  // namespace TavIpLib
