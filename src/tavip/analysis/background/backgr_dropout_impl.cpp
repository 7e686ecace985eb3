// The edges of a page are nearly all paper, so each channel's histogram of them has one hill. Its
// foot on either side is where the counts have become small and stop falling. A pixel is paper when
// all three of its channels lie on their hills.
#include <algorithm>

#include <tavip/analysis/background/backgr_dropout_impl.h>
#include <tavip/analysis/common/histogram.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

using COLORRANGE = CBackgrDropoutImpl::COLORRANGE;
using Ranges = std::array<COLORRANGE, kRgbChannels>;

constexpr int kWhitePaperLimit = 220;
constexpr std::uint32_t kPeakToFootRatio = 150;

// Walks from the peak towards `end` and returns the hill's foot on that side. Where there is none,
// as on a hill of fewer pixels than the ratio, whose small count is 0, the hill ends at the last
// level next to the peak that holds pixels: the ink of a small page lies apart and stays ink.
std::uint8_t FindFoot(const Histogram& counts, int peak, int end) {
  const int step = end > peak ? 1 : -1;
  const std::uint32_t small = counts[peak] / kPeakToFootRatio;
  int lastHeld = peak;
  for (int level = peak; level != end;) {
    level += step;
    if (counts[level] < small && counts[level] >= counts[level - step]) return level;
    if (counts[level] > 0 && lastHeld == level - step) lastHeld = level;
  }
  return lastHeld;
}

COLORRANGE FindRange(const Histogram& counts) {
  const auto peak = static_cast<std::uint8_t>(std::ranges::max_element(counts) - counts.begin());
  return {peak, FindFoot(counts, peak, 0), FindFoot(counts, peak, kMaxLevel)};
}

// Moves each bound a share of its way outwards to the end of the scale, or inwards to the peak.
void AdjustRange(COLORRANGE& range, int sensitivity) {
  const auto move = [&](std::uint8_t& bound, int end) {
    const int goal = sensitivity > 0 ? end : range.peak;
    bound += (goal - bound) * std::abs(sensitivity) / CBackgrDropoutImpl::kMaxSensitivity;
  };
  move(range.low, 0);
  move(range.high, kMaxLevel);
}

// All bits set for a value in the range, and else none; masks keep the loop free of branches.
std::uint8_t MaskInside(COLORRANGE range, std::uint8_t value) {
  return -((value >= range.low) & (value <= range.high));
}

TAVIP_HOT_LOOP void ReplaceBackground(std::span<std::uint8_t> pixels, Ranges ranges, Color color) {
  std::uint8_t* const rgb = pixels.data();
  for (std::size_t i = 0; i < pixels.size() / kRgbChannels; ++i) {
    const std::uint8_t red = rgb[3 * i], green = rgb[3 * i + 1], blue = rgb[3 * i + 2];
    const std::uint8_t paper =
        MaskInside(ranges[0], red) & MaskInside(ranges[1], green) & MaskInside(ranges[2], blue);
    rgb[3 * i] = red ^ ((red ^ color.R) & paper);
    rgb[3 * i + 1] = green ^ ((green ^ color.G) & paper);
    rgb[3 * i + 2] = blue ^ ((blue ^ color.B) & paper);
  }
}

Color PeakColor(const Ranges& ranges) {
  return Color::FromRgb(ranges[0].peak, ranges[1].peak, ranges[2].peak);
}

}  // namespace

bool CBackgrDropoutImpl::DetectBackground(const TavmPageStruct* page) {
  ChannelHistograms counts{};
  for (const TavmRect& side : SideStrips(page)) CountChannels(page, {.area = side}, counts);
  std::ranges::transform(counts, m_ranges.begin(), FindRange);

  const Color paper = PeakColor(m_ranges);
  return (paper.R + paper.G + paper.B) / kRgbChannels <= kWhitePaperLimit;
}

TavmPagePtr CBackgrDropoutImpl::ConvertPage(const TavmPageStruct* page, Mode mode) {
  if (mode != Mode::kCopy) {
    for (COLORRANGE& range : m_ranges) AdjustRange(range, m_sensitivity);
  }
  if (mode != Mode::kSmooth && mode != Mode::kDropout) return MapStrips(page, {}, kRgbPage);

  const Color color = mode == Mode::kSmooth ? PeakColor(m_ranges) : m_newColor;
  return MapStrips(page, {}, kRgbPage,
                   [&](Strip& strip) { ReplaceBackground(strip.pixels, m_ranges, color); });
}

}  // namespace TavIpLib
