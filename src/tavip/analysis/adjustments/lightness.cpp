// All arithmetic is in single precision and in a fixed order: results are truncated to bytes, so
// the last bit decides pixels.
#include <algorithm>

#include <tavip/analysis/adjustments/lightness.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib {
namespace {

constexpr float kFullScale = kMaxLevel;
constexpr float kBinWidth = 1 / kFullScale;

// Each from 0 to 1.
struct Hsl {
  // The defaults describe a grey, which has neither hue nor saturation.
  float hue = 0;
  float saturation = 0;
  float lightness = 0;
};

float Largest(const std::uint8_t* rgb) {
  return std::max(std::max(rgb[0], rgb[1]), rgb[2]) / kFullScale;
}

float Smallest(const std::uint8_t* rgb) {
  return std::min(std::min(rgb[0], rgb[1]), rgb[2]) / kFullScale;
}

// Both the counting pass and ToHsl take the lightness from here, so a pixel falls into the same
// bin when it is counted and when it is mapped.
float Lightness(const std::uint8_t* rgb) {
  return (Largest(rgb) + Smallest(rgb)) * 0.5f;
}

// Truncates: a lightness of 0.5 is 127.5 bin widths and falls into bin 127.
int BinOf(float lightness) {
  return static_cast<int>(lightness / kBinWidth);
}

Hsl ToHsl(const std::uint8_t* rgb) {
  const float max = Largest(rgb), min = Smallest(rgb), lightness = Lightness(rgb);
  // A grey has no chroma, and the divisions below would be by zero.
  if (max == min) return {.lightness = lightness};

  const float red = rgb[0] / kFullScale, green = rgb[1] / kFullScale, blue = rgb[2] / kFullScale;
  const float chroma = max - min;
  // Counts sixths of the hue circle from red at 0, with green at 2 and blue at 4. When red is
  // largest and blue exceeds green the quotient is negative, so 6 is added: (255, 0, 51) gives
  // -0.2 + 6 = 5.8.
  const float sextant = max == blue    ? (red - green) / chroma + 4
                        : max == green ? (blue - red) / chroma + 2
                                       : (green - blue) / chroma + (blue > green ? 6 : 0);
  // The divisor is the largest chroma possible at this lightness. It cannot be zero here, as max
  // and min differ.
  return {sextant / 6, chroma / (lightness > 0.5f ? 2 - max - min : max + min), lightness};
}

// Around the hue circle a channel rises from `low` to `high`, stays, falls back and stays.
float ChannelAt(float hue, float low, float high) {
  // The shifts are at most a third either way, so one turn brings the hue back into range.
  if (hue < 0) hue += 1;
  if (hue > 1) hue -= 1;
  if (hue < 1.0f / 6) return low + (high - low) * 6 * hue;
  if (hue < 1.0f / 2) return high;
  if (hue < 2.0f / 3) return low + (high - low) * (2.0f / 3 - hue) * 6;
  return low;
}

void ToRgb(const Hsl& color, std::uint8_t* rgb) {
  const auto [hue, saturation, lightness] = color;
  const float high = lightness < 0.5f ? lightness * (1 + saturation)
                                      : lightness + saturation - lightness * saturation;
  // Lightness is the mean of the two extremes. A lightness of 0.6 at full saturation gives 1 and
  // 0.2, which is 255 and 51.
  const float low = 2 * lightness - high;
  // The order is red, green, blue, as the results are written one after another.
  for (const float shift : {1.0f / 3, 0.0f, -1.0f / 3}) {
    const float value = ChannelAt(hue + shift, low, high);
    *rgb++ = std::clamp(static_cast<int>(value * kFullScale), 0, kMaxLevel);
  }
}

TAVIP_HOT_LOOP void SortIntoBins(const std::uint8_t* __restrict rgb, std::size_t count,
                                 std::uint8_t* __restrict bins) {
  for (std::size_t i = 0; i < count; ++i) bins[i] = BinOf(Lightness(rgb + kRgbChannels * i));
}

}  // namespace

void LightnessBins(const std::uint8_t* rgb, std::size_t count, std::uint8_t* bins) {
  SortIntoBins(rgb, count, bins);
}

LightnessEqualiser::LightnessEqualiser(const Histogram& counts) {
  const Histogram upTo = Cumulated(counts);
  // False when every pixel is in bin 0 or there are none; the reciprocal below would then divide
  // by zero.
  m_hasRange = upTo.back() > upTo.front();
  if (!m_hasRange) return;
  const float factor = 1.0f / (upTo.back() - upTo.front());
  for (int bin = 0; bin < kLevels; ++bin) {
    // A count times its own reciprocal can fall short of 1, which would turn white into grey.
    m_lightnessOfBin[bin] = upTo[bin] == upTo.back() ? 1 : (upTo[bin] - upTo.front()) * factor;
  }
}

void LightnessEqualiser::Apply(std::span<std::uint8_t> rgb) const {
  if (!m_hasRange) return;
  // The span must hold whole pixels, since three bytes are read at each step.
  for (std::size_t i = 0; i < rgb.size(); i += kRgbChannels) {
    Hsl color = ToHsl(&rgb[i]);
    // With 100 pixels in bin 0, 50 in bin 10 and 50 in bin 200, bin 10 gets 0.5 and bin 200 gets
    // 1.
    color.lightness = m_lightnessOfBin[BinOf(color.lightness)];
    ToRgb(color, &rgb[i]);
  }
}

}  // namespace TavIpLib
