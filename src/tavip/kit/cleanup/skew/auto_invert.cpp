#include <tavip/kit/cleanup/skew/auto_invert.h>
#include <tavip/kit/cleanup/skew/transform_settings.h>
#include <tavip/kit/core/black_bounds.h>
#include <tavip/kit/core/invert.h>

namespace Ostrem {
namespace {

constexpr int kDarkPercent = 51;

// A band in the bottom margin shows the colour of the paper, and spares most pages a full count.
bool HasLightBottomMargin(const tag_IMAGEREC& page) {
  constexpr int kMinHeight = 200;
  constexpr int kBandTop = 150;  // rows from the bottom
  constexpr int kBandBottom = 50;
  constexpr int kHalfOfBand = (kBandTop - kBandBottom) / 2;
  if (page.height < kMinHeight) return false;
  const tag_RECT band =
      MakeRect(0, page.height - kBandTop, page.width - 1, page.height - kBandBottom);
  return CountBlackInRect(page, band) <= kHalfOfBand * (page.width - 1);
}

}  // namespace

int AutoInvert(tag_IMAGEREC& page) {
  const InvertOverride setting = TakeInvertOverride();
  if (setting == InvertOverride::kAlways) return InvertCore(page, kInvertAlways);
  if (setting == InvertOverride::kNever || HasLightBottomMargin(page)) return 0;
  return InvertCore(page, kInvertIfDark, kDarkPercent);
}

}  // namespace Ostrem
