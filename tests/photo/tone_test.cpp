/*
 * Checks thresholds, colour maps and brightness on pictures small or regular enough to work out by
 * hand.
 */
#include <array>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tavip/photo/tone.h>

#include "support/raw_images.h"

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;
using testing::ElementsAre;

TEST(ApplyGlobalThreshold, AutomaticLevelLiesTwoAboveTheDarkestFifth) {
  // Each level from 0 to 204 fills one column, so the darkest fifth is 41 levels and ends at 40;
  // two above is 42. A threshold outside 0 to 255 asks for this automatic level, and a pixel at
  // the threshold turns white.
  for (const auto& [threshold, firstWhite] : {std::pair{100, 100}, {-1, 42}, {256, 42}}) {
    RawImage image = PaintRaw(205, 100, [](int x, int) { return x; });
    ApplyGlobalThreshold(image, threshold);
    EXPECT_THAT(std::span(image.Pixel(firstWhite - 1, 0), 2), ElementsAre(0, 255));
    EXPECT_TRUE(image.IsBilevel());
  }
}

TEST(ApplyColourMap, ConvertsAndReplacesThePixelsThatHaveAnEntry) {
  // Seven bytes make two whole entries of three channels. Pixel 2 has none and only becomes grey
  // in three channels.
  const std::array<std::uint8_t, 7> table = {10, 11, 12, 20, 21, 22, 30};
  RawImage image = PaintRaw(3, 1, [](int x, int) { return x; });
  ApplyColourMap(image, 3, table);
  EXPECT_THAT(image.Bytes(), ElementsAre(10, 11, 12, 20, 21, 22, 2, 2, 2));
}

TEST(AdjustBrightnessContrast, MapsLightnessAndKeepsHue) {
  const ScopedNoPhotoLimits noLimits;
  using Pixel = std::vector<std::uint8_t>;
  // Brightness is added to lightness, the mean of the largest and smallest channel: for 40, 120,
  // 80 it goes from 80 to 120, so each channel grows by half and alpha stays 7. The last three
  // cases put the largest value in a different channel each.
  const struct {
    Pixel before;
    int contrast;
    int brightness;
    Pixel after;
  } cases[] = {{{250}, 0, 20, {255}},
               {{160}, 127, 0, {192}},
               {{160}, 127, 50, {192}},
               {{127}, 1000, 0, {0}},
               {{0, 0, 255}, 0, 1, {1, 1, 255}},
               {{90, 90, 90}, 0, -9, {81, 81, 81}},
               {{40, 120, 80, 7}, 0, 40, {60, 180, 120, 7}},
               {{120, 80, 40}, 0, 40, {180, 120, 60}},
               {{80, 40, 120}, 0, 40, {120, 60, 180}}};
  for (const auto& [before, contrast, brightness, after] : cases) {
    RawImage image(1, 1, static_cast<int>(before.size()), before.data(), 0);
    AdjustBrightnessContrast(image, contrast, brightness);
    EXPECT_THAT(image.Bytes(), testing::ElementsAreArray(after));
  }
  // The ramp falls from 256 to 0 over 60 steps, rounded up: 256 * 59 / 60 = 251.7 gives 252.
  EXPECT_THAT(
      (std::array{HueRampTable[60], HueRampTable[61], HueRampTable[119], HueRampTable[120]}),
      ElementsAre(256, 252, 5, 0));
}

}  // namespace
}  // namespace TavIpLib::Photo
