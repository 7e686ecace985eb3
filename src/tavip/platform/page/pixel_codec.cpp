/*
 * Translates between Color and the sample values of each page format. One-sample formats are
 * decoded through a table with a colour for each value, formats of three or four samples pixel by
 * pixel. Encoding computes the value for grey and colour formats; for indexed ones it searches the
 * given palette or computes an index into StandardPalette.
 */
#include <algorithm>

#include <tavip/platform/page/pixel_codec.h>

namespace Tavrenna {
namespace {

// Between a level of 0 to 255 and the nearest of `count` evenly spaced steps.
constexpr int StepOf(int level, int count) {
  // Adding 127 rounds to the nearest step. With two steps, 127 gives 254 / 255 = 0 and 128 gives
  // 255 / 255 = 1.
  return (level * (count - 1) + 127) / 255;
}
constexpr std::uint8_t LevelOf(int step, int count) {
  return static_cast<std::uint8_t>(step * 255 / (count - 1));
}

constexpr Color GreyColor(std::uint8_t level) {
  return Color::FromRgb(level, level, level);
}

PixelValue EncodeCmyk(Color color) {
  // Scaling by the strongest channel leaves at least one ink at 0 and puts the darkness into the
  // last sample. (200, 100, 0) has light 200 and becomes inks 0, 127 and 255 with 55. Black has
  // light 0 and skips the division.
  const int light = std::max({color.R, color.G, color.B});
  const auto ink = [&](int channel) {
    return static_cast<std::uint8_t>(light == 0 ? 0 : 255 - (channel * 255 + light / 2) / light);
  };
  return {ink(color.R), ink(color.G), ink(color.B), static_cast<std::uint8_t>(255 - light)};
}

Color DecodeCmyk(const std::uint8_t* inks) {
  const auto channel = [&](int ink) {
    return static_cast<std::uint8_t>(((255 - ink) * (255 - inks[3]) + 127) / 255);
  };
  return Color::FromRgb(channel(inks[0]), channel(inks[1]), channel(inks[2]));
}

}  // namespace

TavmColorMap ColorsOfValues(PageFormat format, const TavmColorMap* palette) {
  const int count = 1 << format.bitsPerSample;
  TavmColorMap colors;
  if (format.IsPalette() && palette && !palette->empty()) {
    colors = *palette;
    // A table of exactly count entries lets every sample value serve as an index, even when the
    // page brought a shorter palette.
    colors.resize(count, Color::Black);
    return colors;
  }
  for (int value = 0; value < count; ++value) colors.push_back(GreyColor(LevelOf(value, count)));
  if (format.photometric == kPhotometricWhiteIsZero) std::reverse(colors.begin(), colors.end());
  return colors;
}

PageFormat IndexedFormat(int bits, const TavmColorMap& palette) {
  const auto sameRgb = [](Color a, Color b) { return PackColor(a) == PackColor(b); };
  for (const int photometric : {kPhotometricBlackIsZero, kPhotometricWhiteIsZero}) {
    const PageFormat grey{1, bits, photometric};
    const TavmColorMap ramp = ColorsOfValues(grey, nullptr);
    // Lengths are compared too, so a palette of fewer than 1 << bits entries stays a palette even
    // if it begins like the ramp.
    if (std::equal(ramp.begin(), ramp.end(), palette.begin(), palette.end(), sameRgb)) return grey;
  }
  return {1, bits, kPhotometricPalette};
}

Color DecodePixel(PageFormat format, const std::uint8_t* samples) {
  switch (format.photometric) {
    case kPhotometricCmyk:
      return DecodeCmyk(samples);
    case kPhotometricBgr:
      return Color::FromRgb(samples[2], samples[1], samples[0]);
    default:
      return Color::FromRgb(samples[0], samples[1], samples[2]);
  }
}

PixelValue EncodePixel(PageFormat format, Color color) {
  switch (format.photometric) {
    case kPhotometricRgb:
      return {color.R, color.G, color.B, 0xFF};
    case kPhotometricBgr:
      return {color.B, color.G, color.R, 0xFF};
    case kPhotometricCmyk:
      return EncodeCmyk(color);
    default:
      const int count = 1 << format.bitsPerSample;
      const int step = StepOf(Luminance(color), count);
      const bool reversed = format.photometric == kPhotometricWhiteIsZero;
      return {static_cast<std::uint8_t>(reversed ? count - 1 - step : step)};
  }
}

std::uint8_t NearestEntry(const TavmColorMap& palette, Color color) {
  const auto distance = [&](Color entry) {
    const int red = entry.R - color.R;
    const int green = entry.G - color.G;
    const int blue = entry.B - color.B;
    return red * red + green * green + blue * blue;
  };
  const auto nearest = std::min_element(
      palette.begin(), palette.end(), [&](Color a, Color b) { return distance(a) < distance(b); });
  return static_cast<std::uint8_t>(nearest - palette.begin());
}

// Each member is computed from those before it, so their order of declaration matters. 8 bits give
// a cube of 6 x 6 x 6 = 216 colours and 40 greys, 4 bits give 8 and 8, and other depths have greys
// alone.
StandardPalette::StandardPalette(int bits)
    : m_cubeSide(bits == 8   ? 6
                 : bits == 4 ? 2
                             : 0),
      m_cubeSize(m_cubeSide * m_cubeSide * m_cubeSide),
      m_greyCount((1 << bits) - m_cubeSize) {}

TavmColorMap StandardPalette::Colors() const {
  TavmColorMap colors;
  for (int index = 0; index < m_cubeSize; ++index) {
    // The index is read as three digits to the base m_cubeSide, red first, and IndexOf must build
    // it the same way: 47 is 1, 1, 5, hence the levels 51, 51, 255.
    const auto level = [&](int weight) { return LevelOf(index / weight % m_cubeSide, m_cubeSide); };
    colors.push_back(Color::FromRgb(level(m_cubeSide * m_cubeSide), level(m_cubeSide), level(1)));
  }
  for (int step = 0; step < m_greyCount; ++step) {
    colors.push_back(GreyColor(LevelOf(step, m_greyCount)));
  }
  return colors;
}

std::uint8_t StandardPalette::IndexOf(Color color) const {
  // A tint of less than half a step of the cube is better served by the finer greys.
  const auto [low, high] = std::minmax({color.R, color.G, color.B});
  // With a side of 6, channels that differ by up to 25 count as grey.
  if (m_cubeSide == 0 || StepOf(high - low, m_cubeSide) == 0) {
    return static_cast<std::uint8_t>(m_cubeSize + StepOf(Luminance(color), m_greyCount));
  }
  int index = 0;
  for (const int channel : {color.R, color.G, color.B}) {
    index = index * m_cubeSide + StepOf(channel, m_cubeSide);
  }
  return static_cast<std::uint8_t>(index);
}

}  // namespace Tavrenna
