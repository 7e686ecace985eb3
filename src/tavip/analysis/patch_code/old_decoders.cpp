// The window and the width rules are the main decoder's. What differs between the row and the
// column decoder is what they note on the way: hints for the one, a fuller trace for the other.
#include <tavip/analysis/patch_code/bar_window.h>
#include <tavip/analysis/patch_code/line_decoders.h>
#include <tavip/analysis/patch_code/patch_trace.h>

namespace TavIpLib {
namespace {

// Restarts the window when its last element is too wide or too narrow.
bool KeepsToBarLimits(RelativeWindow& window, const TavPatchStruct& patch) {
  const int width = window.LastWidth();
  if (width >= patch.minBar && width <= patch.maxBar) return true;
  PatchTrace("\t  thisBar=%d must be bogus; restart window\n", width);
  window.Restart();
  return false;
}

// The code of a full window, if it is one that these decoders report.
int ReportedCode(const char* direction, const RelativeWindow& window) {
  if (IsPatchTracing()) {
    PatchTrace("%s %4d returns %d: %s\n", direction, g_patchTrace.line, window.Code(),
               window.DescribeWidths());
  }
  const int code = window.Code();
  return code == kPatchT || code == kPatch2 || code == kPatch3 ? code : kNoPatch;
}

// A row that runs along the bars of a horizontal code shows long black, or a pattern that breaks.
void JudgeInRow(RelativeWindow& window, const ScanLine& row, const TavPatchStruct& patch,
                int& hints) {
  const WindowElement element = window.Last();
  const bool isBar = window.LastIsBar();
  const int width = window.LastWidth();
  const bool fits = KeepsToBarLimits(window, patch) && window.Judge();

  if (element > kSecondBar ? !fits : isBar && width >= row.LongBar()) {
    ++hints;
    PatchTrace("\t  %1d%c=%d (could be horizontal)\n", (element + 1) / 2, isBar ? 'B' : 'W', width);
  }
}

void JudgeInColumn(RelativeWindow& window, const TavPatchStruct& patch) {
  if (!KeepsToBarLimits(window, patch)) return;
  const bool isLastBar = window.IsFull();
  if (isLastBar) PatchTrace("\t  barcount=7 4B=%d\n", window.LastWidth());
  if (!window.JudgeTraced() && isLastBar) {
    PatchTrace("\t  [not good; restarting after sliding window]\n");
  }
}

void TraceColumnElement(const ScanLine& column, int element, bool wantsBlack) {
  const int index = column.Index(element);
  const int position = column.Position(element);
  PatchTrace("\t trans=%d data=%d\n", index, position);
  if (ScanLine::IsBlack(element) != wantsBlack) {
    PatchTrace("\t  Not correct color; skipping\n");
  } else if (column.IsNoise(element)) {
    PatchTrace("\t  run[%d]=%d - run[%d]=%d = %d (In Line Noise; skipping)\n", index, position,
               index - 1, column.Position(element + 1), column.Width(element));
  } else if (column.IsInMargin(element)) {
    PatchTrace("\t  run[%d]=%d > run[%d]=%d (Within margin; skipping)\n", index, position,
               column.TransitionCount(), column.Length() - column.Margin());
  }
}

// Feeds the line's edges to the window and calls judge() for each element that they end, until the
// window is full. Returns the element at which reading stopped.
template <typename Judge>
int FillWindow(const ScanLine& line, const TavPatchStruct& patch, RelativeWindow& window,
               Judge judge) {
  const PlaceRange region = line.Region(patch);
  int element = 0;
  for (; element < line.ElementCount() && !window.IsFull(); ++element) {
    if (!line.IsVertical()) TraceColumnElement(line, element, window.WantsBlack());
    if (!line.IsEdge(element, window.WantsBlack()) || line.Place(element) < region.first) continue;
    if (line.Place(element) > region.last) break;
    window.AddEdge(line.Place(element));
    if (window.Last() != kNoElement) judge();
  }
  return element;
}

}  // namespace

int DecodePatchRowOld(LineRecord record, int dpi, int* hints, TavPatchStruct* patch) {
  const ScanLine row(record, dpi, /*vertical=*/true);
  PatchTrace("Vertical check at %d\n", g_patchTrace.line);

  RelativeWindow window;
  FillWindow(row, *patch, window, [&] { JudgeInRow(window, row, *patch, *hints); });
  if (!window.IsFull() || ReportedCode("Vertical", window) == kNoPatch) return kNoPatch;

  const PatchExtent extent = row.ExtentOf(window.Places());
  patch->result.left = extent.start;
  patch->result.right = extent.end;
  return window.Code();
}

int DecodePatchColumnOld(LineRecord record, int dpi, TavPatchStruct* patch) {
  const ScanLine column(record, dpi, /*vertical=*/false);
  PatchTrace("Horizontal check at %d\n", g_patchTrace.line);
  PatchTrace("\tNTRANS = %d (%d)\n", column.TransitionCount(), record.size());
  if (column.ElementCount() == 0) return kNoPatch;

  RelativeWindow window;
  const int stop = FillWindow(column, *patch, window, [&] { JudgeInColumn(window, *patch); });
  if (!window.IsFull() && !CompleteAt(column.Place(stop), window)) return kNoPatch;
  if (ReportedCode("Horizontal", window) == kNoPatch) return kNoPatch;

  const PatchExtent extent = column.ExtentOf(window.Places());
  patch->result.top = extent.start;
  patch->result.bottom = extent.end;
  return window.Code();
}

}  // namespace TavIpLib
