// What automatic adjustment and tone curves share: tables of tones, and the making of an RGB page
// from another page.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <tavip/analysis/common/histogram.h>

namespace TavIpLib {

// The new value of each value of a sample.
using ToneTable = std::array<std::uint8_t, kLevels>;
// Red, green, blue.
using ChannelTables = std::array<ToneTable, kRgbChannels>;

// `toneOf` gives 0 to 255 for each level; a fraction is dropped.
template <typename Function>
ToneTable TabulateTones(Function toneOf) {
  ToneTable table;
  for (int level = 0; level < kLevels; ++level) {
    table[level] = static_cast<std::uint8_t>(toneOf(level));
  }
  return table;
}

ToneTable UnchangedTones();

// Builds an RGB page with the size and resolutions of a source, which must outlive it. A step that
// fails throws OutOfMemoryException or Exception, with a message that names the step.
class TonePageBuilder {
 public:
  explicit TonePageBuilder(const TavmPageStruct* source);

  // Of the source.
  Histogram HistogramOf(PixelMeasure measure) const;
  ChannelHistograms HistogramsOfChannels() const;

  // Either fills the page: with the source's strips as `change` leaves them, or through tables.
  void Fill(const StripVisitor& change);
  void Fill(const ChannelTables& tables);

  // Fails for a page that was not filled.
  TavmPagePtr Finish();

 private:
  StripWalk Walk() const { return {.context = m_context.Get()}; }
  void CopyTags(int firstTag, int secondTag);

  const TavmPageStruct* m_source;
  CTavmPageHandle m_page;
  CTavmReadContext m_context;
};

}  // namespace TavIpLib
