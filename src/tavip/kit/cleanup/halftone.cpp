// The cells of each class are lifted out of the page, filtered and put back. The denser the screen,
// the coarser the filter: an opening by 3 x 3 pixels, one by 2 x 2, and around both only a trimming
// of corners, spurs and specks. Print outside those cells is never touched.
#include <memory>

#include <tavip/kit/cleanup/halftone.h>
#include <tavip/kit/cleanup/morphology/rule_pass.h>
#include <tavip/kit/cleanup/specks.h>
#include <tavip/kit/core/fatten.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr MorphRule kCorner(".W./WB./...");
constexpr MorphRule kSpur("WWW/WBW/W.W");
constexpr tag_NOISE kDot{.MaxWidth = 4, .MaxHeight = 4, .MaxArea = 10};

// Progress steps.
constexpr int kStepDense = 2;
constexpr int kStepLight = 3;
constexpr int kStepAll = 4;
constexpr int kStepDots = 5;
constexpr int kStepStart = 6;
constexpr int kStepClassified = 7;
constexpr int kStepFilter = 8;

// Changes `lifted`; progress is reported for `page`.
using CellFilter = ZrmResult (*)(ImageHandle lifted, const tag_IMAGEREC& page);

ZrmResult OpenByThree(ImageHandle lifted, const tag_IMAGEREC&) {
  const ZrmResult thinned = Thin(lifted, 1, kFattenBox);
  return thinned < 0 ? thinned : Fatten(lifted, 1, kFattenBox);
}

ZrmResult OpenByTwo(ImageHandle lifted, const tag_IMAGEREC&) {
  const ZrmResult thinned = ThinSides(lifted, 0, 1, 0, 1, false);
  return thinned < 0 ? thinned : FattenSides(lifted, 1, 0, 1, 0, false);
}

ZrmResult TrimDots(ImageHandle lifted, const tag_IMAGEREC& page) {
  for (const MorphRule& rule : {kCorner, kSpur}) {
    const ScopedRuleSlot slot({rule}, kRuleAllVariants);
    const ZrmResult result = slot ? ApplyRule(lifted, slot.Slot(), kSkipWhiteBytes) : slot.Slot();
    if (result < 0) return result;
  }
  if (Cancelled(page, kProgressHalftone, kStepDots)) return kErrCancelled;
  return NoiseRemovalByHandle(lifted, &kDot);
}

// The page only changes once the filter has succeeded, so that a failure loses nothing.
ZrmResult FilterCells(tag_IMAGEREC& page, const tag_ROWSET& cells, const ScopedImage& lifted,
                      CellFilter filter) {
  CopyRecordBits(*lifted, page);
  OrRowSet(*lifted, cells);
  if (const ZrmResult result = filter(lifted.Handle(), page); result < 0) return result;
  // Thinning does not reach the last column, whose black would else grow into its neighbours.
  OrImageBits(*lifted, page);
  OrNotRowSet(page, cells);
  return AndImageBits(page, *lifted);
}

ZrmResult RemoveHalftone(tag_IMAGEREC& page) {
  SetHalftoneDefaults();
  WhitenRowPadding(page);
  WhitenSpareRows(page);

  if (Cancelled(page, kProgressHalftone, kStepStart)) return kErrCancelled;
  HalftoneMaps maps;
  if (const ZrmResult result = HalftoneCells(page, maps, true); result < 0) return result;
  if (Cancelled(page, kProgressHalftone, kStepClassified)) return kErrCancelled;
  if (!maps.all) return 0;
  if (maps.light) AndImageBits(*maps.all, *maps.light);

  if (Cancelled(page, kProgressHalftone, kStepFilter)) return kErrCancelled;
  return RemoveHalftoneAreas(page, maps);
}

}  // namespace

ZrmResult HlftRemoval(int handle, const void* /*reserved*/) {
  return WithWorkImage("HlftRemoval", handle, Access::kReadWrite, RemoveHalftone);
}

ZrmResult RemoveHalftoneAreas(tag_IMAGEREC& page, const HalftoneMaps& maps) {
  const std::unique_ptr<tag_ROWSET> cells = NewRowSet(page);
  const ScopedImage lifted(CloneImageRecord(page));
  if (!cells || !lifted) return kErrNoMemory;

  const struct {
    const ScopedImage& map;
    int step;
    CellFilter filter;
  } classes[] = {{maps.dense, kStepDense, OpenByThree},
                 {maps.light, kStepLight, OpenByTwo},
                 {maps.all, kStepAll, TrimDots}};
  for (const auto& [map, step, filter] : classes) {
    if (Cancelled(page, kProgressHalftone, step)) return kErrCancelled;
    if (!map) continue;
    CellRowSet(*cells, *map, kHalftoneCellSize);
    if (const ZrmResult result = FilterCells(page, *cells, lifted, filter); result < 0) {
      return result;
    }
  }
  return 1;
}

}  // namespace Ostrem
