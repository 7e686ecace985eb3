// Turning grey and colour into black and white.
#pragma once

#include <tavip/platform/page/raster.h>
#include <tavip/platform/page/tones.h>

namespace Tavrenna {

// Bits of BinarizeSettings::type that ask for a threshold which follows the paper. Without them
// one level divides the whole page.
inline constexpr int kThresholdText = 1;
inline constexpr int kThresholdBarcode = 2;

struct BinarizeSettings {
  int type = 0;
  // 0 follows the paper only; any other mode also follows the ink, which keeps stroke widths true.
  int mode = 0;
  // 0 to 255, higher is whiter. As one level: 0 is 255, 61 is 209, 127 is 128 and 255 is 44.
  int brightness = kNeutralTone;
  // 0 to 255, higher picks up fainter marks. It does not move a single level.
  int contrast = kNeutralTone;
  // Renders shades by error diffusion in place of any threshold.
  bool dither = false;

  bool FollowsPaper() const { return (type & (kThresholdText | kThresholdBarcode)) != 0; }
  // True when each pixel simply becomes the nearer of black and white.
  bool SplitsAtMidGrey() const { return !dither && !FollowsPaper() && brightness == kNeutralTone; }

  bool operator==(const BinarizeSettings&) const = default;
};

// A new page in the format kBitonalPage. A bitonal source keeps its picture.
TavmPagePtr Binarize(const Raster& source, const BinarizeSettings& settings);

}  // namespace Tavrenna
