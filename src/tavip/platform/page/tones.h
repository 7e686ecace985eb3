// Brightness and contrast. Each runs from 0 to 255, and other values count as the nearest of these.
#pragma once

#include <array>
#include <cstdint>

namespace Tavrenna {

inline constexpr int kNeutralTone = 127;

// A setting for red, green and blue.
using ChannelTones = std::array<int, 3>;

int MeanTone(ChannelTones tones);

// The new level of each level. Contrast spreads the levels about mid-grey, from not at all to four
// times; brightness then shifts them by up to half their range either way.
using ToneTable = std::array<std::uint8_t, 256>;
ToneTable ToneCurve(int brightness, int contrast);

}  // namespace Tavrenna
