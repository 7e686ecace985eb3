// A table by grey level does the work of each operation. A colour pixel is taken apart into hue,
// saturation and lightness, only its lightness goes through the table, and it is put together
// again, so that its hue and saturation stay.
#include <algorithm>
#include <cstdlib>

#include <tavip/photo/tone.h>

namespace TavIpLib::Photo {
namespace {

constexpr double kAutomaticDarkShare = 0.2;
constexpr int kAutomaticHeadroom = 2;

constexpr int kFullCircle = 360;
constexpr int kHueSector = 60;
constexpr int kUnit = 256;  // Saturation and the hue ramp are fractions of this.

constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;

// Which byte of a pixel is highest, in the middle and lowest, for each sector of hue.
constexpr int kBytesByRank[kFullCircle / kHueSector][kColour] = {
    {kRed, kGreen, kBlue}, {kGreen, kRed, kBlue}, {kGreen, kBlue, kRed},
    {kBlue, kGreen, kRed}, {kBlue, kRed, kGreen}, {kRed, kBlue, kGreen}};

using LevelTable = std::array<std::uint8_t, kGreyLevels>;

// Climbs from 0 to 256 in even sectors and falls back in odd ones, so neighbouring sectors meet
// without a jump: hue 30 gives 128, 60 gives 256 and 90 gives 128 again.
constexpr std::array<int, kFullCircle> MakeHueRamp() {
  std::array<int, kFullCircle> ramp{};
  for (int hue = 0; hue < kFullCircle; ++hue) {
    const int climb = hue % kHueSector * kUnit / kHueSector;
    ramp[hue] = hue / kHueSector % 2 == 0 ? climb : kUnit - climb;
  }
  return ramp;
}

// Finds the level by which a fifth of the pixels, counted from the darkest, has been seen. With
// 10000 pixels, 1500 of them at level 40 and 600 at 60, the count reaches 2000 at 60 and the
// threshold is 62. The image must already have one channel, as each byte counts as a pixel.
int AutomaticThreshold(const RawImage& grey) {
  std::array<int, kGreyLevels> histogram{};
  for (const std::uint8_t level : grey.Bytes()) ++histogram[level];

  const int wanted = Truncate(grey.PixelCount() * kAutomaticDarkShare);
  int level = -1;
  for (int seen = 0; seen < wanted;) seen += histogram[++level];
  return level + kAutomaticHeadroom;
}

LevelTable MakeLightnessTable(std::int64_t contrast, std::int64_t brightness) {
  const std::int64_t gain = kWhite - std::min<std::int64_t>(contrast, 0);
  // Contrast is capped at 254 here, so the divisor is at least 1.
  const std::int64_t divisor = kWhite - Clamp<std::int64_t>(contrast, 0, kWhite - 1);
  LevelTable table;
  for (int i = 0; i < kGreyLevels; ++i) {
    // Doubling keeps the centre, 127.5, a whole number. At contrast 127 the divisor is 128: level
    // 128 stays 128, while 200 comes to 271 and is cut to 255.
    const std::int64_t level =
        contrast == 0 ? i + brightness : (gain * (2 * i - kWhite) / divisor + kWhite) / 2;
    table[i] = static_cast<std::uint8_t>(Clamp<std::int64_t>(level, kBlack, kWhite));
  }
  return table;
}

// In degrees, from 0 to 359.
int HueOf(const std::uint8_t* pixel, int highest, int spread) {
  if (spread == 0) return 0;
  const auto lean = [&](int to, int from) {
    return (pixel[to] - pixel[from]) * kHueSector / spread;
  };
  if (highest == pixel[kBlue]) return 4 * kHueSector + lean(kRed, kGreen);
  if (highest == pixel[kGreen]) return 2 * kHueSector + lean(kBlue, kRed);
  // The lean is negative when blue exceeds green, so a full circle is added first and the
  // remainder brings 360 back to 0.
  return (kFullCircle + lean(kGreen, kBlue)) % kFullCircle;
}

void MapLightness(std::uint8_t* pixel, const LevelTable& table) {
  const int highest = std::max({pixel[kBlue], pixel[kGreen], pixel[kRed]});
  const int lowest = std::min({pixel[kBlue], pixel[kGreen], pixel[kRed]});
  const int spread = highest - lowest;
  const int hue = HueOf(pixel, highest, spread);
  // The divisor is 0 for a black pixel, which the test for no spread catches. Otherwise it is at
  // least 1, and the saturation stays within 0 to 256.
  const int saturation =
      spread == 0 ? 0 : spread * kUnit / (kUnit - std::abs(highest + lowest - kUnit));

  const int lightness = table[(highest + lowest) / 2];
  // Limiting chroma by the nearer end of the scale keeps all three sums below within a byte. Blue
  // 20, green 80, red 200 has hue 20 and saturation 209; if its lightness of 110 is kept, chroma
  // is 179 and base 21, which gives back 21, 80, 200 but for rounding.
  const int chroma = std::min(lightness, kWhite - lightness) * saturation / (kUnit / 2);
  const int base = lightness - chroma / 2;
  const auto& bytes = kBytesByRank[hue / kHueSector];
  pixel[bytes[0]] = static_cast<std::uint8_t>(base + chroma);
  pixel[bytes[1]] = static_cast<std::uint8_t>(base + chroma * HueRampTable[hue] / kUnit);
  pixel[bytes[2]] = static_cast<std::uint8_t>(base);
}

}  // namespace

// Filled at compile time, so it is ready before any code runs at start-up.
constinit const std::array<int, kFullCircle> HueRampTable = MakeHueRamp();

void ApplyGlobalThreshold(RawImage& image, int threshold) {
  if (!IsWithinLimits(image) || image.IsBilevel()) return;
  image.ToGrey();
  // Any threshold outside 0 to 255 asks for the automatic one, which needs the grey pixels made
  // just above.
  if (!IsInRange<int>(threshold, kBlack, kWhite)) threshold = AutomaticThreshold(image);
  for (std::uint8_t& level : image.Bytes()) level = level < threshold ? kBlack : kWhite;
  // Has to follow ToGrey, because that clears the flag and SetBilevel refuses an image with
  // several channels.
  image.SetBilevel(true);
}

void ApplyColourMap(RawImage& image, int channels, std::span<const std::uint8_t> table) {
  if (channels == kGrey) {
    image.ToGrey();
  } else if (channels == kColour || channels == kColourAndAlpha) {
    image.ToColour(channels == kColourAndAlpha);
  }
  // Stops when the limits kept ToGrey from converting, and for channel counts other than 1, 3 and
  // 4, so that the division below never meets 0.
  if (image.Channels() != channels) return;

  const std::size_t entries = table.size() / channels;
  const std::span<std::uint8_t> bytes = image.Bytes();
  for (std::size_t at = 0; at < bytes.size(); at += channels) {
    // The first byte of the pixel picks the entry; for a former grey image that is its level. With
    // 3 channels, 5 selects table bytes 15 to 17. Pixels beyond the end of the table stay as they
    // are.
    const std::size_t entry = bytes[at];
    if (entry < entries) std::copy_n(&table[entry * channels], channels, &bytes[at]);
  }
  image.SetBilevel(false);
}

void AdjustBrightnessContrast(RawImage& image, int contrast, int brightness) {
  if (!IsWithinLimits(image) || image.IsBilevel() || (contrast == 0 && brightness == 0)) return;

  const LevelTable table = MakeLightnessTable(contrast, brightness);
  const std::span<std::uint8_t> bytes = image.Bytes();
  if (image.IsColour()) {
    const int channels = image.Channels();
    // Only the first three bytes of a pixel are changed, so a fourth one keeps its value.
    for (std::size_t at = 0; at < bytes.size(); at += channels) MapLightness(&bytes[at], table);
  } else {
    for (std::uint8_t& level : bytes) level = table[level];
  }
}

}  // namespace TavIpLib::Photo
