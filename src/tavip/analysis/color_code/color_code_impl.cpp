// Each row is tested as a whole, which gives a flag for each pixel; the runs of flags then go to
// the MarkCollector. Most rows of a page have none, so the test is all the work there is.
#include <algorithm>
#include <cstring>

#include <tavip/analysis/color_code/color_code_impl.h>
#include <tavip/analysis/common/color_distance.h>
#include <tavip/analysis/common/histogram.h>
#include <tavip/platform/runtime/hot_loop.h>
#include <tavip/platform/runtime/rectangle.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

constexpr int kDistancePerSensitivity = 15'000;
constexpr int kMaxBlackValue = 5;  // So dark a pixel has no saturation to speak of.
constexpr std::uint8_t kDebugColor[] = {0, 0, kMaxLevel};

// Whether a pixel lies near enough to full saturation and full brightness. `value` is its largest
// sample and `least` its smallest.
bool IsVivid(int value, int least, int markSaturation) {
  if (value <= kMaxBlackValue) return false;
  const int saturation = static_cast<int>((1 - static_cast<double>(least) / value) * kMaxLevel);
  const auto shortfall = [](int level) { return (kMaxLevel - level) * (kMaxLevel - level); };
  return shortfall(saturation) + shortfall(value) <= shortfall(markSaturation);
}

// For each largest sample, the smallest sample from which a pixel is too pale.
using PaleLimits = std::array<std::uint16_t, kLevels>;

PaleLimits FindPaleLimits(int markSaturation) {
  PaleLimits limits{};
  for (int value = 0; value < kLevels; ++value) {
    while (limits[value] <= value && IsVivid(value, limits[value], markSaturation)) ++limits[value];
  }
  return limits;
}

TAVIP_HOT_LOOP void FlagVividPixels(const std::uint8_t* __restrict rgb, std::size_t count,
                                    const PaleLimits& limits, std::uint8_t* __restrict flags) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t red = rgb[3 * i], green = rgb[3 * i + 1], blue = rgb[3 * i + 2];
    flags[i] = std::min(std::min(red, green), blue) < limits[std::max(std::max(red, green), blue)];
  }
}

TAVIP_HOT_LOOP void FlagPixelsNear(const std::uint8_t* __restrict rgb, std::size_t count,
                                   Color color, int distance, std::uint8_t* __restrict flags) {
  for (std::size_t i = 0; i < count; ++i) {
    flags[i] = ColorDistance(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], color) <= distance;
  }
}

class RunFinder {
 public:
  explicit RunFinder(const CColorCodeImpl::MarkPixels& wanted)
      : m_wanted(wanted), m_paleLimits(FindPaleLimits(wanted.markSaturation)) {}

  // The runs of mark pixels in a row that begins at `corner`; it paints them in the debug colour.
  std::span<const LINE_SEGMENT> FindRuns(std::span<std::uint8_t> rgb, Point corner) {
    FlagPixels(rgb);
    m_runs.clear();
    const int width = static_cast<int>(m_flags.size());
    for (int x = NextFlag(0); x < width; x = NextFlag(x)) {
      const int first = x;
      std::uint32_t color = ColorAt(rgb, first);
      for (; x < width && m_flags[x]; ++x) {
        color = AverageColor(color, ColorAt(rgb, x));
        std::memcpy(&rgb[kRgbChannels * x], kDebugColor, kRgbChannels);
      }
      m_runs.push_back({corner.Y, corner.X + first, corner.X + x, color});
    }
    return m_runs;
  }

 private:
  static std::uint32_t ColorAt(std::span<const std::uint8_t> rgb, int x) {
    return PackColor(Color::FromRgb(rgb[3 * x], rgb[3 * x + 1], rgb[3 * x + 2]));
  }

  void FlagPixels(std::span<const std::uint8_t> rgb) {
    m_flags.resize(rgb.size() / kRgbChannels);
    if (m_wanted.colorDefined) {
      FlagPixelsNear(rgb.data(), m_flags.size(), UnpackColor(m_wanted.markColor),
                     m_wanted.colorSensitivity * kDistancePerSensitivity, m_flags.data());
    } else {
      FlagVividPixels(rgb.data(), m_flags.size(), m_paleLimits, m_flags.data());
    }
  }

  // The row's width when there is none.
  int NextFlag(int from) const {
    const void* const flag = std::memchr(m_flags.data() + from, 1, m_flags.size() - from);
    return flag ? static_cast<const std::uint8_t*>(flag) - m_flags.data() : m_flags.size();
  }

  CColorCodeImpl::MarkPixels m_wanted;
  PaleLimits m_paleLimits;
  std::vector<std::uint8_t> m_flags;
  std::vector<LINE_SEGMENT> m_runs;
};

}  // namespace

int CColorCodeImpl::DetectMark(const TavmPageStruct* page) {
  RunFinder finder(m_pixels);
  MarkCollector collector(m_sizes);
  const auto scan = [&](Strip& strip) {
    for (int row = 0; row < strip.Rows(); ++row) {
      const int y = strip.rect.top + row;
      collector.AddRow(y, finder.FindRuns(strip.Row(row), {strip.rect.left, y}));
    }
  };

  if (m_debugImage) {
    m_debugPage = MapStrips(page, {.area = m_region}, kRgbPage, scan);
    for (const int tag : {kTagXResolution, kTagYResolution}) {
      CTavmPageHandle::SetTag(m_debugPage.get(), tag, 0);
    }
  } else {
    ForEachStrip(page, {.area = m_region}, scan);
  }
  m_marks = collector.Finish();
  return static_cast<int>(m_marks.size());
}

}  // namespace TavIpLib
