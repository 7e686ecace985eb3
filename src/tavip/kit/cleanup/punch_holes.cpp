// A hole is an object of the right size that is filled and round. The tests run from the cheap to
// the dear: the iterator's own figures rule out nearly all print before any pixel is looked at.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include <tavip/kit/cleanup/punch_holes.h>
#include <tavip/kit/core/black_bounds.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/runtime/rounding.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

constexpr tag_EDGES kDefaultZones{1.0 / 6, 1.0 / 6, 1.0 / 8, 1.0 / 8};
constexpr int kDefaultMaxMillimetres = 9;
constexpr int kDefaultMinMillimetres = 4;
constexpr int kDefaultNoisePercent = 6;

constexpr std::int64_t kAreaScale = 100;  // areas are in hundredths of a pixel
constexpr std::int64_t kScaledPi = 314;
constexpr int kRunShortfall = 3;    // of a filled shape's longest run against its width
constexpr int kCornerShare = 10;    // a corner is this part of the box's width and height
constexpr int kNeighbourShare = 4;  // the white beside a hole is this part of its width

int HoleSetting(const char* key, int fallback) {
  return Tavrenna::GetPrivateProfileInt("HoleRemoval", key, fallback, "Tavrenna.ini");
}

// Converts millimetres to pixels at 25.4 mm to the inch, in whole numbers: at 300 dpi, 9 mm gives
// 27000 / 254 = 106 and 4 mm gives 47. Only the horizontal resolution counts, as hole sizes are
// compared with widths.
tag_HOLES SizesFromSettings(const tag_IMAGEREC& page) {
  const std::int64_t dpi = page.horizontalDpi != 0 ? page.horizontalDpi : kDefaultDpi;
  const auto pixels = [dpi](int millimetres) {
    return Tavrenna::Saturate<std::int32_t>(millimetres * dpi * 10 / 254);
  };
  return {.maxSize = pixels(HoleSetting("MaxHoleSize", kDefaultMaxMillimetres)),
          .minSize = pixels(HoleSetting("MinHoleSize", kDefaultMinMillimetres))};
}

tag_HOLEPARAMS ReadHoleParams(const tag_HOLES& sizes, const tag_EDGES& zones) {
  tag_HOLEPARAMS params{.maxSize = sizes.maxSize, .minSize = sizes.minSize, .zones = zones};
  // MaxDiv is used as a divisor, so a setting below 1 is ignored and the default of tag_HOLEPARAMS
  // stays.
  if (const int divisor = HoleSetting("MaxDiv", params.MaxDiv); divisor >= 1) {
    params.MaxDiv = divisor;
  }
  params.NoNeighbors = HoleSetting("NoNeighbors", params.NoNeighbors);
  return params;
}

// `fraction` is positive.
tag_RECT ZoneAlong(Side side, double fraction, const tag_IMAGEREC& page) {
  const int extent = IsLeftOrRight(side) ? page.width : page.height;
  const int depth = static_cast<int>(extent * std::min(fraction, 1.0));
  tag_RECT zone = WholePage(page);
  // Starts from the whole page and moves only the edge facing `side`. The cap of 1.0 above keeps
  // that edge on the page; a fraction of 1/8 on a width of 3200 gives a depth of 400.
  Edge(zone, Opposite(side)) = ToCoordinate(Outward(side) < 0 ? depth : extent - depth);
  return zone;
}

// Compares in hundredths of a pixel and allows a deviation of one part in `divisor`, which must
// not be 0. For an expected 196250 and a divisor of 4 the slack is 49062, so counts from 1472 to
// 2453 pass.
bool HasArea(std::int64_t blackCount, std::int64_t expectedArea, int divisor) {
  return std::abs(blackCount * kAreaScale - expectedArea) <= expectedArea / divisor;
}

// Holds the page and the parameters by reference, so both must outlive it. Its two settings are
// read once, when it is made, and not again for each object.
class HoleJudge {
 public:
  HoleJudge(const tag_IMAGEREC& page, const tag_HOLEPARAMS& params)
      : m_page(page), m_params(params) {}

  bool IsHole(const tag_OBJECT& object) const {
    const tag_RECT box = object.Box();
    const int width = box.Width();
    if (width < m_params.minSize || width > m_params.maxSize) return false;
    // A filled disc has a row of black nearly as long as it is wide, while rings and open letters
    // do not. A width of 100 needs a run of at least 97.
    if (object.longestRunLength < width - kRunShortfall) return false;
    if (std::abs(width - box.Height()) > width / m_params.MaxDiv) return false;

    // Half the mean of width and height: 100 and 96 give 196 / 4 = 49.
    const std::int64_t radius = (width + box.Height()) / 4;
    std::int64_t area = radius * radius * kScaledPi;
    if (!HasArea(object.blackCount, area, m_params.MaxDiv)) return false;
    // Must come before the noise limit below, because it may lower `area` by the black found in
    // the corners.
    if (!CornersPass(object, area)) return false;
    if (m_params.NoNeighbors == 1 && HasNeighbour(box)) return false;

    int white = 0;
    CircleCounts(m_page, box, box.left + width / 2, box.top + box.Height() / 2, radius * radius,
                 &white, nullptr, nullptr);
    // Both sides are scaled by 100 for the area and by 100 for the percentage. With an area of
    // 196250 and 6 percent, up to 117 white pixels are tolerated inside the circle.
    return white * kAreaScale * 100 <= area * m_noisePercent;
  }

 private:
  // Looks at the four corners of the box, which a disc leaves white. Depending on the
  // CheckBlackNoise setting, black there is either weighed against the area or rejects the object
  // at once.
  bool CornersPass(const tag_OBJECT& object, std::int64_t& area) const {
    const int columns = object.Box().Width() / kCornerShare;
    const int rows = object.Box().Height() / kCornerShare;
    // The unary plus makes the field an int like the difference next to it, since a braced list in
    // a range-for needs elements of one type.
    for (const int top : {+object.top, object.bottom - rows}) {
      for (const int left : {+object.left, object.right - columns}) {
        const tag_RECT corner = MakeRect(left, top, left + columns, top + rows);
        const bool passes = m_toleratesBlack ? HoleCornerTest(m_page, corner, m_params.MaxDiv,
                                                              object.blackCount, area)
                                             : CountBlackInRect(m_page, corner) == 0;
        if (!passes) return false;
      }
    }
    return true;
  }

  // Looks for black level with the hole in a strip on either side, a quarter of its width deep. At
  // a width of 100 the left strip runs from 25 columns to 1 column before the box, so the hole's
  // own pixels are not counted. One black pixel is enough.
  bool HasNeighbour(const tag_RECT& box) const {
    const int reach = box.Width() / kNeighbourShare;
    const auto holdsBlack = [&](int left, int right) {
      return CountBlackInRect(m_page, MakeRect(left, box.top, right, box.bottom)) > 0;
    };
    return holdsBlack(box.left - reach, box.left - 1) ||
           holdsBlack(box.right + 1, box.right + reach);
  }

  const tag_IMAGEREC& m_page;
  const tag_HOLEPARAMS& m_params;
  const int m_noisePercent =
      Tavrenna::Saturate<std::int16_t>(HoleSetting("NoiseLevel", kDefaultNoisePercent));
  const bool m_toleratesBlack = HoleSetting("CheckBlackNoise", 1) != 0;
};

// Holes are removed whether or not there is the memory to list them.
void TryToList(tag_HOLELIST& list, const tag_RECT& hole) {
  Guarded([&] {
    list.holes.push_back(hole);
    return kOk;
  });
}

}  // namespace

ZrmResult PunchHoleRemoval(int handle, const tag_EDGES* zones, const tag_HOLES* sizes,
                           tag_HOLELIST** holes) {
  // Cleared before anything can fail, so that a caller never reads an old pointer after an error.
  if (holes) *holes = nullptr;
  return WithWorkImage("PunchHoleRemoval", handle, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    // Null `sizes` or `zones` select the defaults, while MaxDiv and NoNeighbors come from the
    // settings either way. Sizes that are passed in must already be in pixels.
    const tag_HOLEPARAMS params =
        ReadHoleParams(sizes ? *sizes : SizesFromSettings(page), zones ? *zones : kDefaultZones);
    return PunchHoleZones(GetImageHandle(page), params, holes);
  });
}

ZrmResult PunchHoleZones(ImageHandle image, const tag_HOLEPARAMS& params, tag_HOLELIST** holes) {
  NewHoleList(holes);
  const std::pair<Side, double> zones[] = {{Side::kTop, params.zones.Top},
                                           {Side::kLeft, params.zones.Left},
                                           {Side::kBottom, params.zones.Bottom},
                                           {Side::kRight, params.zones.Right}};
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) -> ZrmResult {
    bool removed = false;
    int step = 0;
    // Zones meet in the corners of the page, but a hole is whitened when found, so a later zone
    // does not count it again.
    for (const auto& [side, fraction] : zones) {
      // Counted before the skip, so a step number stays tied to its side: the bottom is 3 even
      // when the top has no zone.
      ++step;
      // Written as a negation so that NaN is skipped along with zero and negative fractions.
      if (!(fraction > 0)) continue;
      if (Cancelled(image, kProgressHoles, step)) return kErrCancelled;
      const ZrmResult count =
          FindHolesInZone(image, ZoneAlong(side, fraction, page), params, holes ? *holes : nullptr);
      if (count < 0) return count;
      removed |= count > 0;
    }
    return removed;
  });
}

ZrmResult FindHolesInZone(ImageHandle image, const tag_RECT& zone, const tag_HOLEPARAMS& params,
                          tag_HOLELIST* holes) {
  // HoleJudge divides by MaxDiv, and parameters that a caller filled in have not been through
  // ReadHoleParams.
  if (params.MaxDiv < 1) return kErrBadArgument;
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    const HoleJudge judge(page, params);
    int count = 0;
    const ZrmResult walk = ForEachObject(page, zone, nullptr, [&](const tag_OBJECT& object) {
      if (!judge.IsHole(object)) return;
      ++count;
      if (holes) TryToList(*holes, object.Box());
      // Whitens the whole box and not just the object, so black noise in its corners goes too.
      ModifyRect(page, object.Box(), kOpWhiten);
    });
    return walk < 0 ? walk : count;
  });
}

// Asks whether the object would still have the right area without the black in this corner. On
// success that black is also taken off `expectedArea`, for the corners that follow and for the
// caller: 30 black pixels turn 196250 into 193250. On failure it is unchanged.
bool HoleCornerTest(const tag_IMAGEREC& page, const tag_RECT& corner, int divisor,
                    std::int64_t blackCount, std::int64_t& expectedArea) {
  const int black = CountBlackInRect(page, corner);
  if (black == 0) return true;
  if (!HasArea(blackCount - black, expectedArea, divisor)) return false;
  expectedArea -= black * kAreaScale;
  return true;
}

// Adds to the counters without clearing them, so the caller must set them to 0 first; a null
// counter is left out. The right and bottom edges of the box are included, and pixels exactly on
// the circle count on neither side.
int CircleCounts(const tag_IMAGEREC& page, const tag_RECT& box, int centreX, int centreY,
                 std::int64_t squaredRadius, int* whiteInside, int* blackOutsideLeft,
                 int* blackOutsideRight) {
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      const std::int64_t dx = x - centreX;
      const std::int64_t dy = y - centreY;
      // Leaves out the centre column and the one on either side of it, for both colours.
      if (std::abs(dx) <= 1) continue;
      const std::int64_t squaredDistance = dx * dx + dy * dy;
      const bool black = IsBlackAt(page, x, y);
      if (whiteInside && !black && squaredDistance < squaredRadius) ++*whiteInside;
      int* blackOutside = dx < 0 ? blackOutsideLeft : blackOutsideRight;
      if (blackOutside && black && squaredDistance > squaredRadius) ++*blackOutside;
    }
  }
  return box.Width() / 2;
}

}  // namespace Ostrem
