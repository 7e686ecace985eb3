// Histograms of a page that is read as 24-bit RGB. Failures throw PageStatusException.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <tavip/framework/bridge/strip_walk.h>

namespace TavIpLib {

inline constexpr int kLevels = 256;
inline constexpr int kMaxLevel = kLevels - 1;
inline constexpr int kRgbChannels = 3;

using Histogram = std::array<std::uint32_t, kLevels>;
// Red, green, blue.
using ChannelHistograms = std::array<Histogram, kRgbChannels>;

// Writes one level, such as the brightness, for each of `count` RGB pixels.
using PixelMeasure = void (*)(const std::uint8_t* rgb, std::size_t count, std::uint8_t* levels);

// Both add the walked area, cut off at the page's right and bottom edges, to what has been counted
// before. They return the number of its pixels, or -1 when it begins beyond one of those edges.
std::int64_t CountLevels(const TavmPageStruct* page, const StripWalk& walk, PixelMeasure measure,
                         Histogram& histogram);
std::int64_t CountChannels(const TavmPageStruct* page, const StripWalk& walk,
                           ChannelHistograms& histograms);

// Each bin holds its own count and those of all lower bins.
Histogram Cumulated(Histogram histogram);

// The left and the right twentieth of the page, where there is paper and seldom print. Each is at
// least one pixel wide.
std::array<TavmRect, 2> SideStrips(const TavmPageStruct* page);

}  // namespace TavIpLib
