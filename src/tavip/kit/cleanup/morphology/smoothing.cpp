// Every flip turns a pixel that differs from three of its four nearest neighbours, and no two such
// pixels touch. So each flip shortens the outlines, and repeated smoothing comes to an end.
#include <tavip/kit/cleanup/morphology/rule_pass.h>
#include <tavip/kit/cleanup/morphology/smoothing.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr int kProgressSmoothing = 65;
constexpr int kFirstStepOfBumpsFirst = 1;
constexpr int kFirstStepOfNotchesFirst = 3;

// In each drawing the middle pixel differs from three of its four nearest neighbours. The corner
// forms leave one diagonal pixel untested, so they match all that the plain forms do and also the
// places beside a step. All variants are entered, which turns the drawing to the four sides and
// mirrors the open corner.
constexpr MorphRule kNotch = "WWW/BWB/BBB";
constexpr MorphRule kCornerNotch = ".WW/BWB/BBB";
constexpr MorphRule kBump = "WWW/WBW/BBB";
constexpr MorphRule kCornerBump = "WWW/WBW/.BB";

class Smoother {
 public:
  Smoother(tag_IMAGEREC& image, int mode)
      : m_image(image),
        m_bumpsFirst(mode & kSmoothBumpsFirst),
        m_notches({mode & kSmoothCornerNotches ? kCornerNotch : kNotch}, kRuleAllVariants),
        m_bumps({mode & kSmoothCornerBumps ? kCornerBump : kBump}, kRuleAllVariants),
        m_passes(image, kSkipWhiteWindows | kSkipNoByteValue) {}

  ZrmResult Smooth() {
    if (!m_notches) return m_notches.Slot();
    if (!m_bumps) return m_bumps.Slot();
    const int step = m_bumpsFirst ? kFirstStepOfBumpsFirst : kFirstStepOfNotchesFirst;
    const ZrmResult first = Pass(m_bumpsFirst ? m_bumps : m_notches, step);
    if (first < 0) return first;
    // Sees the image with the flips of the first pass made, so the order chosen by the mode can
    // change the result.
    const ZrmResult second = Pass(m_bumpsFirst ? m_notches : m_bumps, step + 1);
    return second < 0 ? second : first | second;
  }

 private:
  ZrmResult Pass(const ScopedRuleSlot& rules, int step) {
    if (Cancelled(m_image, kProgressSmoothing, step)) return kErrCancelled;
    return m_passes.Apply(rules.Slot());
  }

  tag_IMAGEREC& m_image;
  bool m_bumpsFirst;
  ScopedRuleSlot m_notches;
  ScopedRuleSlot m_bumps;
  // Its flags skip only bytes that are white together with the pixel on either side, where neither
  // rule can match. All-black bytes must be judged, since a bump can be the first or last pixel of
  // one with the white beside it in the next byte.
  RulePasses m_passes;
};

}  // namespace

ZrmResult SmoothCharCore(tag_IMAGEREC& image, int mode) {
  return Guarded([&] { return Smoother(image, mode).Smooth(); });
}

ZrmResult SmoothUntilStable(tag_IMAGEREC& image, int mode) {
  // One Smoother serves all rounds, so its RulePasses remembers what each slot has seen and later
  // rounds look only near the latest flips.
  Smoother smoother(image, mode);
  ZrmResult result = 1;
  while (result > 0) result = smoother.Smooth();
  return result;
}

ZrmResult SmoothCharByHandle(ImageHandle image, int mode) {
  return OnImage(image, Access::kReadWrite,
                 [&](tag_IMAGEREC& page) { return SmoothCharCore(page, mode); });
}

ZrmResult SmoothChar(int handle, int mode) {
  return WithWorkImage("SmoothChar", handle, Access::kReadWrite,
                       [&](tag_IMAGEREC& page) { return SmoothCharCore(page, mode); });
}

}  // namespace Ostrem
