// Erosion is dilation of the white, so both are written once, as the spreading of a colour.
#include <vector>

#include <tavip/kit/cleanup/morphology/morphology.h>
#include <tavip/kit/cleanup/morphology/rule_pass.h>
#include <tavip/kit/core/invert.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr int kStepStart = 2;

enum class Colour { kBlack, kWhite };

struct Neighbour {
  int direction;
  int dx;
  int dy;
};

constexpr Neighbour kNeighbours[] = {
    {kFromAbove, 0, -1}, {kFromAboveRight, 1, -1}, {kFromRight, 1, 0}, {kFromBelowRight, 1, 1},
    {kFromBelow, 0, 1},  {kFromBelowLeft, -1, 1},  {kFromLeft, -1, 0}, {kFromAboveLeft, -1, -1},
};
constexpr int kFromAnyNeighbour = 0xFF00;
constexpr int kFromCorners = kFromAboveRight | kFromBelowRight | kFromBelowLeft | kFromAboveLeft;

// For each neighbour named, the rule that a pixel takes `colour` when that neighbour has it.
std::vector<MorphRule> SpreadingRules(Colour colour, int neighbours) {
  std::vector<MorphRule> rules;
  for (const Neighbour& neighbour : kNeighbours) {
    if (!(neighbours & neighbour.direction)) continue;
    const int own = 1 << NeighbourBit(0, 0);
    const int other = 1 << NeighbourBit(neighbour.dx, neighbour.dy);
    // Two pixels are tested and the other seven left open. Spreading black needs a white pixel
    // with a black neighbour, spreading white the reverse, so the flip always gives `colour`. For
    // black from above, own is 0x10 and other 0x02, which makes white 0x10 and dontCare 0x1ED.
    rules.emplace_back(colour == Colour::kWhite ? other : own, ~(own | other));
  }
  return rules;
}

// Each pass carries the colour one pixel further, because it judges the image as it stood before
// that pass. A pass without a flip ends the loop, since the next one would see the same image.
ZrmResult SpreadByRules(tag_IMAGEREC& page, Colour colour, int amount, int neighbours) {
  const ScopedRuleSlot rules(SpreadingRules(colour, neighbours), kRuleAlone);
  if (!rules) return rules.Slot();
  // Bytes already in the spreading colour have nothing to flip, and bytes whose surroundings lack
  // it have nowhere to take it from, so skipping both leaves the result the same.
  RulePasses passes(page, colour == Colour::kBlack ? kSkipBlackBytes | kSkipWhiteSurroundings
                                                   : kSkipWhiteBytes | kSkipBlackSurroundings);
  for (int pass = 0; pass < amount; ++pass) {
    const ZrmResult changed = passes.Apply(rules.Slot());
    if (changed < 0) return changed;
    // Getting past the first pass means that an earlier one flipped something, so 0 is right only
    // for the first.
    if (changed == 0) return pass > 0 ? 1 : 0;
  }
  return amount > 0 ? 1 : 0;
}

ZrmResult SpreadByRuns(tag_IMAGEREC& page, Colour colour, int amount, int direction) {
  if (colour == Colour::kWhite) InvertCore(page);
  const ZrmResult result = Fatten(page, amount, direction);
  // Undoes the first inversion even when Fatten returned a failure; otherwise the page would stay
  // in negative.
  if (colour == Colour::kWhite) InvertCore(page);
  return result;
}

ZrmResult Spread(ImageHandle image, Colour colour, int amount, int direction) {
  if (amount == 0) return kOk;
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    // One neighbour bit is enough to choose the rules, and the low bits are then ignored: 0x101
    // spreads from above only.
    if (direction & kFromAnyNeighbour) return SpreadByRules(page, colour, amount, direction);
    switch (direction) {
      case kFattenAcross:
      case kFattenUpAndDown:
      case kFattenCross:
      case kFattenBox:
        return SpreadByRuns(page, colour, amount, direction);
      case kMorphDiagonal:
        return SpreadByRules(page, colour, amount, kFromCorners);
      default:
        return kOk;
    }
  });
}

}  // namespace

ZrmResult DilateImage(ImageHandle image, int amount, int direction) {
  return Spread(image, Colour::kBlack, amount, direction);
}

ZrmResult ErodeImage(ImageHandle image, int amount, int direction) {
  return Spread(image, Colour::kWhite, amount, direction);
}

ZrmResult OutlineImage(ImageHandle image, int direction) {
  // Matches a black pixel walled in by black, which the flip whitens. A solid 5 x 5 square keeps
  // its rim of 16 pixels and loses the 9 inside.
  const MorphRule inside = direction & kOutlineWithCorners ? "BBB/BBB/BBB" : ".B./BBB/.B.";
  const ScopedRuleSlot rules({inside}, kRuleAlone);
  // This flag also keeps all-black bytes in the pass. The default value of 0 would skip them,
  // although they can lie wholly inside an area.
  return rules ? ApplyRule(image, rules.Slot(), kSkipWhiteBytes) : rules.Slot();
}

ZrmResult ImageMorphology(int handle, int type, int amount, int direction) {
  return Traced(0, "ImageMorphology", [&] {
    if (Cancelled(handle, kProgressMorphology, kStepStart)) return kErrCancelled;
    return OnWorkImage(handle, Access::kReadWrite, [&](tag_IMAGEREC& page) {
      WhitenRowPadding(page);
      WhitenSpareRows(page);
      const ImageHandle image = GetImageHandle(page);
      switch (type) {
        case kMorphDilate:
          return DilateImage(image, amount, direction);
        case kMorphErode:
          return ErodeImage(image, amount, direction);
        case kMorphOutline:
          return OutlineImage(image, direction);
        case kMorphSkeleton:
          return SkeletonizeImage(image);
        default:
          return kOk;
      }
    });
  });
}

}  // namespace Ostrem
