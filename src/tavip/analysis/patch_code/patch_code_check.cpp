/*
 * Runs the whole search of a page. It settles the line steps, bar limits and region in the
 * caller's struct, turns the bitonal page into runs, and hands these to a LineSearch for the rows
 * and, if still wanted, another for the columns. The first code found ends the search and is
 * corrected for the page's orientation. Failures travel as exceptions until PatchCodeCheck() turns
 * them into a status.
 */
#include <algorithm>

#include <tavip/analysis/common/bitonal_copy.h>
#include <tavip/analysis/common/status.h>
#include <tavip/analysis/patch_code/horizontal_hints.h>
#include <tavip/analysis/patch_code/line_search.h>
#include <tavip/analysis/patch_code/patch_code_check.h>
#include <tavip/analysis/patch_code/patch_trace.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/platform/runtime/rounding.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

constexpr int kStepsPerInch = 25;
constexpr int kDefaultMinBarHundredths = 6;
constexpr int kDefaultMaxBarHundredths = 30;

// Fills in what the caller left open. False when the page is too coarse to be searched.
bool Prepare(const PAGE_INFO& page, TavPatchStruct& patch) {
  // At 200 dpi every 8th line is tried. Below 25 dpi the division gives 0, with which LineSearch
  // would divide by zero, so such a page is refused.
  patch.vStep = page.ydpi / kStepsPerInch;
  patch.hStep = page.xdpi / kStepsPerInch;
  if (patch.vStep == 0 || patch.hStep == 0) return false;

  // One missing limit is enough to replace both, and hundredths count only as a pair. At 200 dpi
  // the defaults give bars of 12 to 60 pixels. The results stay in the struct, so a search that
  // reuses it does not derive them again.
  if (patch.minBar == 0 || patch.maxBar == 0) {
    const auto pixels = [&](std::int64_t hundredths) {
      return Saturate<int>(page.xdpi * hundredths / 100);
    };
    const bool given = patch.minBarHundredths != 0 && patch.maxBarHundredths != 0;
    patch.minBar = pixels(given ? patch.minBarHundredths : kDefaultMinBarHundredths);
    patch.maxBar = pixels(given ? patch.maxBarHundredths : kDefaultMaxBarHundredths);
    if (patch.minBar == 0 || patch.maxBar == 0) return false;
  }

  if (patch.Has(kPatchInRegion)) {
    // LineSearch takes its first and last line straight from the region, so it must not reach past
    // the page. A region wholly outside comes out with its ends crossed, and no line is searched.
    const TavmRect region = patch.region;
    patch.region = {std::max(region.left, 0), std::max(region.top, 0),
                    std::min(region.right, page.width), std::min(region.bottom, page.height)};
  }
  return true;
}

void TraceSettings(const PAGE_INFO& page, const TavPatchStruct& patch) {
  PatchTrace("Using Win.ini = %c, flags = %lx\n", patch.winIniFlag ? 'T' : 'F', patch.flags);
  PatchTrace("Image Attributes: Length=%ld Width=%ld vDPI=%ld hDPI=%ld\n", page.height, page.width,
             page.ydpi, page.xdpi);
  PatchTrace("Minimum Bar Width = %d Maximum Bar Width = %d (in pixels)\n", patch.minBar,
             patch.maxBar);
  if (patch.Has(kPatchInRegion)) {
    PatchTrace("  Searching region (%ld, %ld, %ld, %ld) (pixels)\n", patch.region.left,
               patch.region.top, patch.region.right, patch.region.bottom);
  }
  switch (patch.direction) {
    case kSearchBoth:
      return PatchTrace("Searching for horizontal & vertical patch codes.\n");
    case kSearchHorizontal:
      return PatchTrace("Searching for horizontal patch codes only.\n");
    case kSearchVertical:
      return PatchTrace("Searching for vertical patch codes only.\n");
    case kSearchHorizontalIfLikely:
      return PatchTrace("Searching for vertical patch codes, then horizontal if likely\n");
  }
}

RunRows32 FetchLines(const TavmPageStruct* page, int lineCount, bool byColumns,
                     const PatchDebugFiles& debugFiles) {
  auto lines = GetPageRuns32(page, lineCount, byColumns);
  // Getting no runs counts as lack of memory and ends the search with that status, not with
  // kNoPatch.
  if (!lines) throw PageStatusException(ERR_OUT_OF_MEMORY);
  debugFiles.DumpRuns(*lines, byColumns);
  return std::move(*lines);
}

// Asked only after the rows gave no code. The old algorithm gathers its evidence during Run(), so
// rowSearch must have run; the main one examines the rows afresh.
bool WantsColumnsAfter(const LineSearch& rowSearch, const RunRows32& rows, const PAGE_INFO& page,
                       const TavPatchStruct& patch) {
  if (patch.direction != kSearchHorizontalIfLikely) return patch.direction == kSearchBoth;
  if (patch.Has(kPatchOldAlgorithm)) return rowSearch.SawHorizontalBars();
  return CheckForAnyHorizontal(rows, page.height, page.xdpi, &patch);
}

int SearchPage(const TavmPageStruct* page, TavPatchStruct& patch) {
  const BitonalView bitonal(page, MakePatchBitonalCopy);
  const PAGE_INFO info = GetPageInfo(page);
  const int orientation = GetPageTagOrThrow(page, kTagOrientation);
  if (!Prepare(info, patch)) return kNoPatch;

  // Has to exist before the first trace call, which otherwise writes nothing, and lives until the
  // search returns. A page refused by Prepare() therefore leaves no trace.
  const PatchDebugFiles debugFiles(patch.flags);
  TraceSettings(info, patch);

  if (patch.direction != kSearchHorizontal) {
    // The search keeps a reference to the rows, so they are declared first. Both end with this
    // block, before the columns are fetched, so the two sets of runs are not held at once.
    const RunRows32 rows = FetchLines(bitonal.Get(), info.height, /*byColumns=*/false, debugFiles);
    LineSearch rowSearch(rows, info, patch, /*vertical=*/true);
    const int code = rowSearch.Run();
    if (code != kNoPatch) return SwapPatchByOrientation(code, orientation, /*vertical=*/true);
    if (!WantsColumnsAfter(rowSearch, rows, info, patch)) return kNoPatch;
  }

  const RunRows32 columns = FetchLines(bitonal.Get(), info.width, /*byColumns=*/true, debugFiles);
  const int code = LineSearch(columns, info, patch, /*vertical=*/false).Run();
  // A kNoPatch passes through the swap unchanged.
  return SwapPatchByOrientation(code, orientation, /*vertical=*/false);
}

}  // namespace

int PatchCodeCheck(const TavmPageStruct* page, TavPatchStruct* patch) {
  if (!patch) return ERR_BAD_ARGUMENT;
  const int code = ResultOrStatus([&] { return SearchPage(page, *patch); });
  // The old decoders write there for candidates that come to nothing, too.
  if (code <= kNoPatch) patch->result = {};
  return code;
}

int SwapPatchByOrientation(int code, int orientation, bool vertical) {
  // Patch 2, 1001, reads the same both ways. With orientation 2 a vertical T, 0101, becomes patch
  // 3, 1010, while a horizontal T stays; with orientation 3 both change.
  if (code != kPatchT && code != kPatch3) return code;
  const bool bothReversed = orientation == 3 || orientation == 8;
  const bool rowsReversed = orientation == 2 || orientation == 5;
  const bool columnsReversed = orientation == 4 || orientation == 7;
  if (!bothReversed && !(vertical ? rowsReversed : columnsReversed)) return code;
  return code == kPatchT ? kPatch3 : kPatchT;
}

}  // namespace TavIpLib
