// Measuring how far the text of a page is turned from the upright.
//
// Angles are in tenths of a degree, and positive when the page is turned clockwise: its lines then
// fall to the right.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

inline constexpr int kProgressSkew = 21;

// Bits of tag_SKEWMEAS::flags. The direction with more evidence gives both angles, unless shear is
// to be removed: then both directions are searched and each is refined by itself, after which
// kSkewRows zeroes the column angle and kSkewColumns the row angle.
inline constexpr int kSkewRows = 1;
inline constexpr int kSkewColumns = 2;
inline constexpr int kSkewBoth = 4;
inline constexpr int kSkewRemoveShear = 8;
inline constexpr int kSkewText = 16;
inline constexpr int kSkewGraphics = 32;     // long lines count too, cut into pieces
inline constexpr int kSkewOrientation = 64;  // with kSkewText: also judge which way is up

// What the corners that straightening uncovers are filled with. Anything but white is black.
inline constexpr std::uint8_t kFillBlack = 0;
inline constexpr std::uint8_t kFillWhite = 255;

struct tag_SKEWMEAS {
  std::int16_t flags = 0;
  std::int16_t maxAngle = 0;     // the search goes this far either way, at most 45 degrees
  std::int16_t areaPercent = 0;  // 15 objects for each percent are used, from the top; 0: all
  std::int16_t minAngle = 0;     // a page turned no further than this is not straightened
  std::uint8_t fill = kFillBlack;
};

struct tag_SKEW {
  std::int16_t rowAngle = 0;
  std::int16_t columnAngle = 0;
  std::int16_t constant = 0;  // 100 after any measurement
  // Both ratios are 0 when they were not measured, and 100 is a draw.
  std::int16_t dominanceRatio = 0;    // below 100: the text runs up or down the page
  std::int16_t orientationRatio = 0;  // below 100: its tops line up better than its bottoms
  std::int16_t reserved = 0;
  std::uint8_t fill = kFillBlack;

  friend bool operator==(const tag_SKEW&, const tag_SKEW&) = default;
};

// 1, with both angles 0 when the page shows no lines; kErrBadArgument for a null pointer;
// kErrNoMemory; kErrCancelled. A dark page is inverted meanwhile, but always comes back as it was.
// Only the first takes a ROI. None throws.
ZrmResult GetGeometry(int handle, const tag_SKEWMEAS* params, tag_SKEW* skew);
ZrmResult GetGeometryByHandle(ImageHandle image, const tag_SKEWMEAS* params, tag_SKEW* skew);
ZrmResult MeasureSkew(tag_IMAGEREC& page, const tag_SKEWMEAS* params, tag_SKEW* skew);

}  // namespace Ostrem
