/*
 * Counts the levels of a page, or of an area of it, into 256 bins. CountLevels first reduces each
 * RGB pixel to one level, while CountChannels counts the raw bytes by channel. Both have
 * WalkWithinPage clip the area and visit the strips, and add the ByteCounter to the caller's
 * histograms only after the walk, so a walk that throws leaves those untouched.
 */
#include <algorithm>
#include <numeric>
#include <vector>

#include <tavip/analysis/common/histogram.h>
#include <tavip/framework/bridge/page_utilities.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

constexpr int kSideStripsPerWidth = 20;

// On plain paper one value follows itself, and each increment would wait for the one before. So
// bytes are dealt out over several histograms in turn, which also keeps the channels apart.
class ByteCounter {
 public:
  // Each call starts again at lane 0, so to keep channels apart the bytes must begin with a red
  // one.
  void Count(std::span<const std::uint8_t> bytes) {
    for (; bytes.size() >= kLanes; bytes = bytes.subspan(kLanes)) {
      for (std::size_t lane = 0; lane < kLanes; ++lane) ++m_lanes[lane][bytes[lane]];
    }
    for (std::size_t lane = 0; lane < bytes.size(); ++lane) ++m_lanes[lane][bytes[lane]];
  }

  // One histogram takes every byte; three take a channel each.
  void AddTo(std::span<Histogram> histograms) const {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      // With three histograms, lanes 0 and 3 go to red, 1 and 4 to green, 2 and 5 to blue; with
      // one, the remainder is 0 for every lane.
      Histogram& sum = histograms[lane % histograms.size()];
      for (int level = 0; level < kLevels; ++level) sum[level] += m_lanes[lane][level];
    }
  }

 private:
  // This must stay a multiple of the channel count, or a lane would mix channels.
  static constexpr std::size_t kLanes = 2 * kRgbChannels;

  std::array<Histogram, kLanes> m_lanes{};
};

std::int64_t WalkWithinPage(const TavmPageStruct* page, StripWalk walk, const StripVisitor& visit) {
  if (walk.area) {
    const BorrowedPageHandle handle(page);
    // Returning before any visit leaves the counter empty, so the caller's histograms gain
    // nothing.
    if (walk.area->left >= handle->GetWidth() || walk.area->top >= handle->GetHeight()) return -1;
    walk.area->right = std::min(walk.area->right, handle->GetWidth());
    walk.area->bottom = std::min(walk.area->bottom, handle->GetHeight());
  }
  std::int64_t pixels = 0;
  ForEachStrip(page, walk, [&](Strip& strip) {
    visit(strip);
    pixels += std::int64_t{strip.Width()} * strip.Rows();
  });
  return pixels;
}

}  // namespace

std::int64_t CountLevels(const TavmPageStruct* page, const StripWalk& walk, PixelMeasure measure,
                         Histogram& histogram) {
  ByteCounter counter;
  std::vector<std::uint8_t> levels;
  const std::int64_t pixels = WalkWithinPage(page, walk, [&](Strip& strip) {
    levels.resize(strip.pixels.size() / kRgbChannels);
    measure(strip.pixels.data(), levels.size(), levels.data());
    counter.Count(levels);
  });
  counter.AddTo({&histogram, 1});
  return pixels;
}

std::int64_t CountChannels(const TavmPageStruct* page, const StripWalk& walk,
                           ChannelHistograms& histograms) {
  ByteCounter counter;
  const std::int64_t pixels =
      WalkWithinPage(page, walk, [&](Strip& strip) { counter.Count(strip.pixels); });
  counter.AddTo(histograms);
  return pixels;
}

// Counts of 3, 0, 2 become 3, 3, 5, and the last bin holds the total.
Histogram Cumulated(Histogram histogram) {
  std::partial_sum(histogram.begin(), histogram.end(), histogram.begin());
  return histogram;
}

std::array<TavmRect, 2> SideStrips(const TavmPageStruct* page) {
  const int width = std::max(GetPageTagOrThrow(page, kTagImageWidth), 0);
  const int height = GetPageTagOrThrow(page, kTagImageLength);
  // A width of 2550 gives 127, so the strips cover columns 0 to 126 and 2423 to 2549. A width of
  // 15 would give 0 and is raised to 1.
  const int side = std::max(width / kSideStripsPerWidth, 1);
  return {TavmRect{0, 0, side, height}, TavmRect{width - side, 0, width, height}};
}

}  // namespace TavIpLib
