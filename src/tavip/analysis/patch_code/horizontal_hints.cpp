/*
 * Looks along rows for black stretches too long to be the width of a bar, as the bars of a
 * horizontal code leave them. FindLongStretch examines a single row; the other functions only
 * choose which rows to ask about and how many must agree.
 */
#include <algorithm>
#include <optional>

#include <tavip/analysis/patch_code/horizontal_hints.h>
#include <tavip/analysis/patch_code/patch_trace.h>

namespace TavIpLib {
namespace {

constexpr double kRecheckInches = 0.015;
constexpr int kRowsOfALikelyCode = 5;

std::optional<PlaceRange> FindLongStretch(LineRecord record, int dpi) {
  const ScanLine row(record, dpi, /*vertical=*/true);
  bool inStretch = false;
  int start = 0;
  for (int element = 0; element < row.ElementCount(); ++element) {
    if (row.IsEdge(element, /*black=*/!inStretch)) {
      inStretch = !inStretch;
      start = row.Place(element);
    }
    // Measured only at the end of a black element, so white at the tail never counts. It returns
    // as soon as the length is exceeded, and the stretch may go on beyond `end`.
    const int end = row.Place(element + 1);
    if (inStretch && ScanLine::IsBlack(element) && end - start > row.LongBar()) {
      return PlaceRange{start, end};
    }
  }
  return std::nullopt;
}

}  // namespace

bool RecheckHoriz(LineRecord row, int dpi) {
  return FindLongStretch(row, dpi).has_value();
}

bool RecheckAround(const RunRows32& rows, int y, int xdpi, const TavPatchStruct& patch) {
  // At 300 dpi this is 4, so rows y - 8, y - 4, y + 4 and y + 8 are asked. Rows off the page count
  // as misses.
  const int near = static_cast<int>(xdpi * kRecheckInches);
  const auto hit = [&](int row) {
    return row >= 0 && row < rows.LineCount() && RecheckHoriz(rows.Record(row), xdpi);
  };
  const bool above = hit(y - near);
  const bool below = hit(y + near);
  const bool likely =
      (above && below) || (above && hit(y - 2 * near)) || (below && hit(y + 2 * near));
  if (patch.Has(kPatchTraceRecheck)) {
    PatchTrace("\t  RecheckHoriz at [%d %d %d %d] returns %d\n", y - near, y + near, y - 2 * near,
               y + 2 * near, int{likely});
  }
  return likely;
}

bool CheckForAnyHorizontal(const RunRows32& rows, int height, int xdpi,
                           const TavPatchStruct* patch) {
  PatchTrace("\t  CheckForAnyHorizontal");
  const int margin = xdpi / 5 / 4;
  // At least 1, or a narrowest bar of 0 would keep the loop on the same row forever.
  const int step = std::max(std::min(patch->minBar, height), 1);
  int count = 0;
  for (int y = margin; y < height - margin; y += step) {
    const auto stretch = FindLongStretch(rows.Record(y), xdpi);
    if (!stretch) continue;
    PatchTrace("\t    %4d: -> %4d, %04lx\n", y, stretch->first, stretch->last - stretch->first);
    // The count is never reset, so the five rows need not follow one another.
    if (++count == kRowsOfALikelyCode) return true;
  }
  return false;
}

}  // namespace TavIpLib
