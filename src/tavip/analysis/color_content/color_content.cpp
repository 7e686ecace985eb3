// A pixel is colour when it is saturated and neither nearly black nor nearly white, where a
// scanner's noise alone would make it look saturated. Paper that is not light is cut away first, at
// the level that best splits the page's tones in two, so that its own tint does not count.
#include <algorithm>
#include <vector>

#include <tavip/analysis/color_content/color_content.h>
#include <tavip/analysis/common/color_distance.h>
#include <tavip/analysis/common/histogram.h>
#include <tavip/analysis/common/status.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

using PIXEL_COLOR = CColorContent::PIXEL_COLOR;

// A pixel at or below any of these is not colour. The first two are values of ColorDistance.
constexpr int kNearWhiteLimit = 50'000;
constexpr int kNearBlackLimit = 800'000;
constexpr int kSaturationLimit = 12;

constexpr int kFirstMidTone = 40;
constexpr int kFirstLightPaperTone = 231;
constexpr int kMidGrey = 128;

TAVIP_HOT_LOOP void MeanTones(const std::uint8_t* __restrict rgb, std::size_t count,
                              std::uint8_t* __restrict tones) {
  for (std::size_t i = 0; i < count; ++i) {
    tones[i] = static_cast<std::uint16_t>(rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2]) / 3;
  }
}

// The squared spread of the levels `first` to `last` about their mean, times their share.
double WeightedSpread(const std::array<double, kLevels>& shares, int first, int last) {
  double weight = 0;
  double moment = 0;
  for (int level = first; level <= last; ++level) {
    weight += shares[level];
    moment += level * shares[level];
  }
  if (weight == 0) return 0;
  const double mean = moment / weight;
  double spread = 0;
  for (int level = first; level <= last; ++level) {
    spread += (level - mean) * (level - mean) * shares[level];
  }
  return spread * weight;
}

// The lowest level that leaves the least spread up to it and above it.
int SplitHistogram(const Histogram& histogram, std::int64_t pixels) {
  std::array<double, kLevels> shares;
  for (int level = 0; level < kLevels; ++level) {
    shares[level] = histogram[level] / static_cast<double>(pixels);
  }
  int best = 0;
  double bestScore = 1e8;
  for (int split = 1; split < kMaxLevel; ++split) {
    const double score =
        WeightedSpread(shares, 0, split) + WeightedSpread(shares, split + 1, kMaxLevel);
    if (score < bestScore) {
      best = split;
      bestScore = score;
    }
  }
  return best;
}

int SplitPageTones(const TavmPageStruct* page) {
  Histogram tones{};
  const std::int64_t pixels = CountLevels(page, {}, MeanTones, tones);
  return SplitHistogram(tones, pixels);
}

// Pure black, pure white and every tone outside firstTone to lastTone count as paper.
struct Foreground {
  std::uint8_t firstTone = 0;
  std::uint8_t lastTone = kMaxLevel;
  PIXEL_COLOR paper = PIXEL_COLOR::kLight;
};

// The saturation is 255 - least * 255 / tone, here without the division.
bool IsColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t tone) {
  const std::uint8_t least = std::min(std::min(red, green), blue);
  const bool saturated = least * kMaxLevel < tone * (kMaxLevel - kSaturationLimit);
  const bool farFromBlack = ColorDistance(red, green, blue, Color::Black) > kNearBlackLimit;
  const bool farFromWhite = ColorDistance(red, green, blue, Color::White) > kNearWhiteLimit;
  return saturated & farFromBlack & farFromWhite;
}

TAVIP_HOT_LOOP void ClassifyPixels(const std::uint8_t* __restrict rgb, std::size_t count,
                                   Foreground foreground, PIXEL_COLOR* __restrict classes) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t red = rgb[3 * i], green = rgb[3 * i + 1], blue = rgb[3 * i + 2];
    const std::uint16_t sum = red + green + blue;
    const std::uint8_t tone = sum / 3;
    const bool isPaper = (sum == 0) | (sum == 3 * kMaxLevel) | (tone < foreground.firstTone) |
                         (tone > foreground.lastTone);
    const PIXEL_COLOR grey = tone < kMidGrey ? PIXEL_COLOR::kDark : PIXEL_COLOR::kLight;
    const PIXEL_COLOR print = IsColor(red, green, blue, tone) ? PIXEL_COLOR::kColor : grey;
    classes[i] = isPaper ? foreground.paper : print;
  }
}

TAVIP_HOT_LOOP std::uint32_t CountClass(std::span<const PIXEL_COLOR> classes, PIXEL_COLOR wanted) {
  std::uint32_t count = 0;
  for (const PIXEL_COLOR pixel : classes) count += pixel == wanted;
  return count;
}

void PaintClasses(std::span<const PIXEL_COLOR> classes, std::uint8_t* rgb) {
  for (const PIXEL_COLOR pixel : classes) {
    *rgb++ = pixel == PIXEL_COLOR::kDark ? 0 : kMaxLevel;
    rgb = std::fill_n(rgb, 2, pixel == PIXEL_COLOR::kLight ? kMaxLevel : 0);
  }
}

int Percent(std::uint64_t part, std::uint64_t whole) {
  return part == 0 ? 0 : static_cast<int>(part * 100 / whole);
}

}  // namespace

int CColorContent::GetColorContent(const TavmPageStruct* page, int* ratio, int* amount) {
  return ResultOrStatus([&] {
    const PageFormat format = GetPageFormat(page);
    if (format != kRgbPage && format != kBgrPage) return kErrNotRgb;

    if (m_settings.GetIgnorePaperColor()) m_paper = TestPaperTone(page);
    Classify(page, m_paper == Paper::kLight ? 0 : SplitPageTones(page), *ratio, *amount);
    return kStatusOk;
  });
}

CColorContent::Paper CColorContent::TestPaperTone(const TavmPageStruct* page) {
  Histogram tones{};
  for (const TavmRect& side : SideStrips(page)) CountLevels(page, {.area = side}, MeanTones, tones);

  const Histogram upTo = Cumulated(tones);
  const std::uint32_t dark = upTo[kFirstMidTone - 1];
  const std::uint32_t middle = upTo[kFirstLightPaperTone - 1] - dark;
  const std::uint32_t light = upTo[kMaxLevel] - middle - dark;
  if (middle > std::max(dark, light)) return Paper::kMidTone;
  return dark < light ? Paper::kLight : Paper::kDark;
}

void CColorContent::Classify(const TavmPageStruct* page, int backgroundThreshold, int& ratio,
                             int& amount) {
  Foreground foreground;
  if (m_paper == Paper::kDark) foreground.paper = PIXEL_COLOR::kDark;
  if (backgroundThreshold != 0) {
    if (m_paper == Paper::kDark) foreground.firstTone = backgroundThreshold + 1;
    if (m_paper == Paper::kMidTone) foreground.lastTone = backgroundThreshold - 1;
  }

  std::uint64_t pixels = 0;
  std::uint64_t colored = 0;
  std::uint64_t paper = 0;
  std::vector<PIXEL_COLOR> classes;
  const auto classify = [&](Strip& strip) {
    classes.resize(strip.pixels.size() / kRgbChannels);
    ClassifyPixels(strip.pixels.data(), classes.size(), foreground, classes.data());
    pixels += classes.size();
    colored += CountClass(classes, PIXEL_COLOR::kColor);
    paper += CountClass(classes, foreground.paper);
  };

  if (m_settings.GetMakeResultPage()) {
    m_resultPage = MapStrips(page, {}, GetPageFormat(page), [&](Strip& strip) {
      classify(strip);
      PaintClasses(classes, strip.pixels.data());
    });
  } else {
    ForEachStrip(page, {}, classify);
  }
  ratio = Percent(colored, pixels - paper);
  amount = Percent(colored, pixels);
}

}  // namespace TavIpLib
