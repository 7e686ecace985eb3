// One pass counts the page's tones and a second maps them. Except where the lightness is equalised,
// a sample's new value depends on nothing but its old one, so the second pass is a table look-up.
#include <algorithm>

#include <tavip/analysis/adjustments/auto_adjustments.h>
#include <tavip/analysis/adjustments/lightness.h>
#include <tavip/analysis/adjustments/tone_mapping.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib {
namespace {

using ApplyMode = CAutoAdjustments::ApplyMode;
using StretchingAlgorithm = CAutoAdjustments::StretchingAlgorithm;

constexpr float kCutoffFraction = 0.005f;
// These are shares of the running pixel total, unlike kCutoffFraction, which is measured against
// the most frequent tone.
constexpr double kLowPercentile = 0.05;
constexpr double kHighPercentile = 0.95;

struct Limits {
  int low = 0;
  int high = kMaxLevel;
};

// The weights add up to 1 and the fraction is dropped: (100, 200, 50) gives 30 + 118 + 5.5 =
// 153.5, stored as 153. The two buffers must not overlap.
TAVIP_HOT_LOOP void Luminances(const std::uint8_t* __restrict rgb, std::size_t count,
                               std::uint8_t* __restrict levels) {
  for (std::size_t i = 0; i < count; ++i) {
    levels[i] = static_cast<int>(0.3 * rgb[3 * i] + 0.59 * rgb[3 * i + 1] + 0.11 * rgb[3 * i + 2]);
  }
}

Limits CutoffLimits(const Histogram& counts) {
  // Pure white is left out of the peak, or the paper would dwarf everything on it.
  const auto peak = static_cast<float>(*std::max_element(counts.begin(), counts.end() - 1));
  // With nothing but pure white, or no pixels, there is no peak to divide by. The default limits 0
  // and 255 then give a factor of 1.
  if (peak == 0) return {};
  const auto isRare = [&](int level) { return counts[level] / peak < kCutoffFraction; };
  // Neither loop needs a bounds check, because the level that holds the peak has a ratio of 1 and
  // stops both. With a peak of 1000, a level with 4 pixels is skipped and one with 6 is kept.
  // White is tested here too, so plenty of it keeps the upper limit at 255.
  Limits limits;
  while (isRare(limits.low)) ++limits.low;
  while (isRare(limits.high)) --limits.high;
  return limits;
}

Limits PercentileLimits(const Histogram& counts) {
  const Histogram upTo = Cumulated(counts);
  const double total = upTo.back();
  // With 100 pixels at level 10, 800 at 100 and 100 at 200, the running total first reaches 50 at
  // level 10 and first exceeds 950 at level 200. The limits become 9 and 200.
  const int darkLevels = std::ranges::lower_bound(upTo, kLowPercentile * total) - upTo.begin();
  const int firstLight = std::ranges::upper_bound(upTo, kHighPercentile * total) - upTo.begin();
  return {std::max(darkLevels - 1, 0), std::min(firstLight, kMaxLevel)};
}

Limits FindLimits(const Histogram& counts, StretchingAlgorithm rule) {
  if (rule == StretchingAlgorithm::CutoffFraction) return CutoffLimits(counts);
  if (rule == StretchingAlgorithm::Percentiles) return PercentileLimits(counts);
  return {};
}

ToneTable StretchedTones(const Histogram& counts, StretchingAlgorithm rule) {
  const Limits limits = FindLimits(counts, rule);
  // Equal limits, as when a single tone is frequent enough, would make the division below one by
  // zero.
  if (limits.low >= limits.high) return UnchangedTones();
  const float factor = float{kMaxLevel} / (limits.high - limits.low);
  // Limits of 100 and 151 give a factor of 5, so 120 becomes 100. Clamping first sends what lies
  // outside the limits to 0 or 255.
  return TabulateTones([&](int level) {
    return (std::clamp(level, limits.low, limits.high) - limits.low) * factor;
  });
}

ToneTable EqualisedTones(const Histogram& counts) {
  const Histogram upTo = Cumulated(counts);
  // Here the pixels, if any, are all at level 0, and the divisor below would be zero.
  if (upTo.back() == upTo.front()) return UnchangedTones();
  const float factor = float{kMaxLevel} / (upTo.back() - upTo.front());
  // Subtracting the pixels of level 0 keeps black at 0. With 100 pixels at level 0, 51 at 10 and
  // 204 at 200 the factor is 1, so 10 becomes 51 and 200 becomes 255.
  return TabulateTones([&](int level) { return (upTo[level] - upTo.front()) * factor; });
}

template <typename TonesOfHistogram>
void MapEachChannel(TonePageBuilder& builder, TonesOfHistogram tonesOf) {
  const ChannelHistograms counts = builder.HistogramsOfChannels();
  builder.Fill(ChannelTables{tonesOf(counts[0]), tonesOf(counts[1]), tonesOf(counts[2])});
}

void Stretch(TonePageBuilder& builder, ApplyMode mode, StretchingAlgorithm rule) {
  if (mode == ApplyMode::ByChannel) {
    MapEachChannel(builder, [&](const Histogram& counts) { return StretchedTones(counts, rule); });
  } else if (mode == ApplyMode::ByLuminosity) {
    // One table serves the three channels, so a grey pixel stays grey. With a mode that matches
    // neither branch, nothing is filled.
    const ToneTable tones = StretchedTones(builder.HistogramOf(Luminances), rule);
    builder.Fill(ChannelTables{tones, tones, tones});
  }
}

void Equalise(TonePageBuilder& builder, ApplyMode mode) {
  if (mode == ApplyMode::ByChannel) {
    MapEachChannel(builder, EqualisedTones);
  } else if (mode == ApplyMode::ByLuminosity) {
    // The equaliser needs the histogram of the whole page, so it is complete before Fill hands
    // over the first strip, which it changes in place.
    const LightnessEqualiser equaliser(builder.HistogramOf(LightnessBins));
    builder.Fill([&](Strip& strip) { equaliser.Apply(strip.pixels); });
  }
}

}  // namespace

TavmPagePtr CAutoAdjustments::Run(const TavmPageStruct* page, Algorithm algorithm, ApplyMode mode,
                                  StretchingAlgorithm stretching) {
  TonePageBuilder builder(page);
  if (algorithm == Algorithm::Linear) Stretch(builder, mode, stretching);
  if (algorithm == Algorithm::Nonlinear) Equalise(builder, mode);
  return builder.Finish();
}

}  // namespace TavIpLib
