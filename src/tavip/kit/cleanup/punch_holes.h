// Whitening the black discs that punch holes leave near the edges of a scanned page.
//
// Section [HoleRemoval] of Tavrenna.ini tunes it:
//   MaxHoleSize, MinHoleSize  9, 4  widths in millimetres, for callers that give no sizes
//   MaxDiv                    10    a hole differs from a disc by at most one part in so many
//   NoNeighbors               0     1 demands white to the left and right of a hole
//   NoiseLevel                6     the percentage of a disc that may be white
//   CheckBlackNoise           1     0 allows no black in the corners of a hole's box
#pragma once

#include <cstdint>

#include <tavip/kit/core/findings.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

inline constexpr int kProgressHoles = 83;

// How deep to search from each edge, as a fraction of the page's width or height; 0 for not at all.
struct tag_EDGES {
  double Left = 0;
  double Right = 0;
  double Top = 0;
  double Bottom = 0;
};

// The widths that a hole may have, in pixels.
struct tag_HOLES {
  std::int32_t maxSize = 0;
  std::int32_t minSize = 0;
  std::uint8_t reserved[8] = {};
};

struct tag_HOLEPARAMS {
  std::int32_t maxSize = 0;
  std::int32_t minSize = 0;
  std::int32_t MaxDiv = 10;  // at least 1
  std::int32_t NoNeighbors = 0;
  tag_EDGES zones;
};

// Whitens the box of every hole in an image or a ROI, and returns 1 when there was any, else 0.
// Null `zones` means a sixth of the width and an eighth of the height. Unless `holes` is null it
// gets the boxes, also after a cancel, or null; the caller releases them with FreeHoleList.
ZrmResult PunchHoleRemoval(int handle, const tag_EDGES* zones, const tag_HOLES* sizes,
                           tag_HOLELIST** holes);

// The same on a plain image with all its parameters given.
ZrmResult PunchHoleZones(ImageHandle image, const tag_HOLEPARAMS& params, tag_HOLELIST** holes);

// Removes the holes of one zone, adds them to `holes` unless that is null, and returns their
// number.
ZrmResult FindHolesInZone(ImageHandle image, const tag_RECT& zone, const tag_HOLEPARAMS& params,
                          tag_HOLELIST* holes);

// Whether an object of `blackCount` pixels still has `expectedArea`, in hundredths of a pixel and
// within one part in `divisor`, without the black in `corner`. If so that black is taken off the
// expected area. A white corner always passes.
bool HoleCornerTest(const tag_IMAGEREC& page, const tag_RECT& corner, int divisor,
                    std::int64_t blackCount, std::int64_t& expectedArea);

// Adds to each count that is not null the pixels of `box` that are white and strictly inside the
// circle, or black and strictly outside it on either side of its centre. The three columns at the
// centre do not count. Returns half the box's width.
int CircleCounts(const tag_IMAGEREC& page, const tag_RECT& box, int centreX, int centreY,
                 std::int64_t squaredRadius, int* whiteInside, int* blackOutsideLeft,
                 int* blackOutsideRight);

}  // namespace Ostrem
