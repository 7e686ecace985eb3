/*
 * Changes brightness and contrast through one lookup table per channel. AdjustTones builds the
 * tables with ToneCurve, then applies them to the colours of a palette page or to the samples of
 * any other, which ApplyInFormat presents as grey or RGB.
 */
#include <algorithm>
#include <cmath>

#include <tavip/platform/page/page_operations.h>
#include <tavip/platform/page/pixel_codec.h>
#include <tavip/platform/page/tones.h>

namespace Tavrenna {
namespace {

using ChannelCurves = std::array<ToneTable, 3>;

TavmPagePtr AdjustPalette(const Raster& source, const ChannelCurves& curves) {
  TavmColorMap palette = ColorsOfValues(source.format, source.palette);
  for (Color& color : palette) {
    color = Color::FromRgb(curves[0][color.R], curves[1][color.G], curves[2][color.B]);
  }
  // The raster points at the local palette, so the page has to be built before this function
  // returns.
  Raster adjusted = source;
  adjusted.palette = &palette;
  return CopyToPage(adjusted);
}

// For kGreyPage and kRgbPage.
TavmPagePtr AdjustSamples(const Raster& source, const ChannelCurves& curves) {
  PageCanvas result(source, source.format, source.width, source.height);
  const int samples = source.format.samplesPerPixel;
  const std::size_t rowBytes = result.RowBytes();
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* const row = source.Row(y);
    std::uint8_t* const target = result.Row(y);
    for (int channel = 0; channel < samples; ++channel) {
      // Samples are interleaved: in RGB, channel 1 covers bytes 1, 4, 7 and so on. Grey uses the
      // first curve alone.
      for (std::size_t i = channel; i < rowBytes; i += samples) target[i] = curves[channel][row[i]];
    }
  }
  return result.Finish();
}

}  // namespace

int MeanTone(ChannelTones tones) {
  int sum = 0;
  // Clamping comes before averaging, so 300, 0, 0 gives 85 and not 100.
  for (const int tone : tones) sum += std::clamp(tone, 0, 255);
  return sum / 3;
}

ToneTable ToneCurve(int brightness, int contrast) {
  constexpr double kMidGrey = 127.5;
  constexpr double kMaxGain = 4;
  const int shift = std::clamp(brightness, 0, 255) - kNeutralTone;
  const double excess = std::clamp(contrast, 0, 255) - kNeutralTone;
  // The two slopes meet at the neutral 127 with a gain of 1; contrast 0 gives 0 and 255 gives 4.
  const double gain =
      excess < 0 ? 1 + excess / kNeutralTone : 1 + (kMaxGain - 1) * excess / (255 - kNeutralTone);
  ToneTable table;
  for (int level = 0; level < 256; ++level) {
    // At gain 4 and no shift, level 100 becomes 17.5, rounded to 18, while level 20 falls to -302
    // and is clamped to 0.
    const long adjusted = std::lround(kMidGrey + (level - kMidGrey) * gain) + shift;
    table[level] = static_cast<std::uint8_t>(std::clamp(adjusted, 0L, 255L));
  }
  return table;
}

TavmPagePtr AdjustTones(const Raster& source, ChannelTones brightness, ChannelTones contrast) {
  const bool grey = source.format.IsGrey();
  ChannelCurves curves;
  for (std::size_t channel = 0; channel < curves.size(); ++channel) {
    // Grey has no separate channels, so the three settings are averaged into one.
    curves[channel] = grey ? ToneCurve(MeanTone(brightness), MeanTone(contrast))
                           : ToneCurve(brightness[channel], contrast[channel]);
  }
  if (source.format.IsPalette()) return AdjustPalette(source, curves);
  return ApplyInFormat(source, grey ? kGreyPage : kRgbPage,
                       [&](const Raster& plain) { return AdjustSamples(plain, curves); });
}

}  // namespace Tavrenna
