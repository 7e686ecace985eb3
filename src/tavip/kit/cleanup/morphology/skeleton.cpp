// Two sets of rules peel black areas from opposite sides, a layer of pixels each pass. Neither
// takes a pixel that holds a shape together, and they take turns at going first so that the line
// that is left runs down the middle. Bumps and pinholes go beforehand: each would grow into a spur
// or a loop.
#include <utility>

#include <tavip/kit/cleanup/morphology/morphology.h>
#include <tavip/kit/cleanup/morphology/rule_pass.h>
#include <tavip/kit/cleanup/morphology/smoothing.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr int kStepRound = 1;
constexpr int kMaxRounds = 1000;

constexpr MorphRule kPinhole = ".B./BWB/.B.";

constexpr MorphRule kPeelBottomRight[] = {
    "BBB/BBB/.W.", "BBB/WBB/WW.", "BBB/BBW/.WW", "BB./BBW/BB.", "BWW/BBW/BB.",
    "BB./BBW/BWW", "WBB/WBB/WWW", "BBB/BBB/BBW", "WWW/BBW/BBW", "BBW/BBW/WWW",
};
constexpr MorphRule kPeelTopLeft[] = {
    ".W./BBB/BBB", "WW./WBB/BBB", ".WW/BBW/BBB", ".BB/WBB/.BB", "WWB/WBB/.BB",
    ".BB/WBB/WWB", "WBB/WBB/WWW", "WBB/BBB/BBB", "WWW/BBW/BBW", "WWW/WBB/WBB",
};

ZrmResult RemoveBlemishes(tag_IMAGEREC& page) {
  const ZrmResult smoothed =
      SmoothUntilStable(page, kSmoothBumpsFirst | kSmoothCornerBumps | kSmoothCornerNotches);
  if (smoothed < 0) return smoothed;
  const ScopedRuleSlot pinholes({kPinhole}, kRuleAlone);
  if (!pinholes) return pinholes.Slot();
  return ApplyRuleCore(page, pinholes.Slot(), kSkipWhiteBytes | kSkipBlackWindows);
}

ZrmResult Peel(tag_IMAGEREC& page) {
  const ScopedRuleSlot bottomRight(kPeelBottomRight, kRuleAlone);
  if (!bottomRight) return bottomRight.Slot();
  const ScopedRuleSlot topLeft(kPeelTopLeft, kRuleAlone);
  if (!topLeft) return topLeft.Slot();

  RulePasses passes(page, kSkipWhiteBytes);
  int order[] = {bottomRight.Slot(), topLeft.Slot()};
  bool changed = true;
  for (int round = 0; round < kMaxRounds && changed; ++round) {
    if (Cancelled(page, kProgressMorphology, kStepRound)) return kErrCancelled;
    changed = false;
    for (const int slot : order) {
      const ZrmResult result = passes.Apply(slot);
      if (result < 0) return result;
      changed |= result > 0;
    }
    std::swap(order[0], order[1]);
  }
  return 1;
}

}  // namespace

ZrmResult SkeletonizeImage(ImageHandle image) {
  return OnImage(image, Access::kReadWrite, [](tag_IMAGEREC& page) {
    const ZrmResult prepared = RemoveBlemishes(page);
    return prepared < 0 ? prepared : Peel(page);
  });
}

}  // namespace Ostrem
