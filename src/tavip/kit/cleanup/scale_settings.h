// How a page is to be scaled.
#pragma once

#include <cstdint>

namespace Ostrem {

// In a reduction each pixel of the result stands for a block of the source. The mode says how.
enum ScaleMode : std::int16_t {
  kScaleAllBlack = 1,     // black when the whole block is
  kScaleAnyBlack = 2,     // black when any of it is
  kScaleSample = 3,       // the block's top left pixel
  kScaleGrey = 100,       // one byte: 0 for a white block up to greyLevels - 1 for a black one
  kScaleThreshold = 101,  // black when more than thresholdPercent of the block is
};

constexpr bool IsBitonalMode(int mode) {
  return mode == kScaleAllBlack || mode == kScaleAnyBlack || mode == kScaleSample ||
         mode == kScaleThreshold;
}

struct tag_SCALE {
  std::int16_t mode = 0;
  std::int16_t brightness = 0;  // of grey palettes: 0 to 255, 128 is neutral
  std::int16_t contrast = 0;    // likewise
  std::int16_t maxBlock = 0;    // 1 to 199: no block has more rows than this
  std::int16_t greyLevels = 0;  // 1 to 256
  std::int64_t palette = 0;     // not consulted: a display bitmap carries its own palette
  std::int16_t thresholdPercent = 0;
  std::int16_t reserved = 0;
};

// A scale factor; 100 leaves the size as it is.
using Percent = std::uint16_t;

inline constexpr int kFullSize = 100;

// A length, coordinate or resolution of up to 16 bits, scaled and rounded toward zero.
constexpr std::int64_t Scaled(std::int64_t value, Percent percent) {
  return value * percent / kFullSize;
}

}  // namespace Ostrem
