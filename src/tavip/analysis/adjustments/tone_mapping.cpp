/*
 * Builds a new RGB page from a source page whose pixels are read strip by strip. A builder is
 * constructed first, may then be asked for histograms, is filled once and is finished last. Failed
 * page calls surface as the library's exceptions, with a message for the step that failed.
 */
#include <tavip/analysis/adjustments/tone_mapping.h>
#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/page_utilities.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

constexpr const wchar_t* kCannotRead = L"Cannot retreive data from page";

// Translates a page status into OutOfMemoryException or Exception; other exceptions pass through
// as they are.
template <typename Action>
void Step(const wchar_t* failureMessage, Action action) {
  try {
    action();
  } catch (const PageStatusException& failure) {
    if (failure.GetStatus() == kTavmErrOutOfMemory) throw OutOfMemoryException(failureMessage);
    throw Exception(failureMessage);
  }
}

// Expects whole pixels with interleaved channels, and overwrites them in place.
void MapTones(const ChannelTables& tables, std::span<std::uint8_t> rgb) {
  for (std::size_t i = 0; i < rgb.size(); i += kRgbChannels) {
    for (int channel = 0; channel < kRgbChannels; ++channel) {
      rgb[i + channel] = tables[channel][rgb[i + channel]];
    }
  }
}

}  // namespace

ToneTable UnchangedTones() {
  return TabulateTones([](int level) { return level; });
}

TonePageBuilder::TonePageBuilder(const TavmPageStruct* source) : m_source(source) {
  Step(L"Cannot create result page", [&] { m_page.CreateEmpty(); });
  Step(L"Cannot set a page setting tag", [&] {
    m_page.SetTag(kTagBitsPerSample, kRgbPage.bitsPerSample);
    m_page.SetTag(kTagSamplesPerPixel, kRgbPage.samplesPerPixel);
    m_page.SetTag(kTagPhotometric, kRgbPage.photometric);
  });
  // CopyTags throws if the source's tag cannot be read, so these tags and the two for size are
  // required of the source.
  Step(L"Cannot get or set a page setting tag",
       [&] { CopyTags(kTagXResolution, kTagYResolution); });
  Step(L"Cannot create settings", [&] { m_context.Create(kContextKindRead); });
  Step(L"Error getting or setting page tag", [&] { CopyTags(kTagImageWidth, kTagImageLength); });
}

Histogram TonePageBuilder::HistogramOf(PixelMeasure measure) const {
  Histogram histogram{};
  Step(kCannotRead, [&] { CountLevels(m_source, Walk(), measure, histogram); });
  return histogram;
}

ChannelHistograms TonePageBuilder::HistogramsOfChannels() const {
  ChannelHistograms histograms{};
  Step(kCannotRead, [&] { CountChannels(m_source, Walk(), histograms); });
  return histograms;
}

// The visitor changes the strip before it is appended. Because strips are appended, a second call
// would add the page's data again. The write has a Step of its own, so that its failure is not
// reported as one of reading.
void TonePageBuilder::Fill(const StripVisitor& change) {
  const auto store = [&](Strip& strip) {
    change(strip);
    Step(L"Cannot store data to page",
         [&] { CheckStatus(AppendPageData(m_page.Get(), strip.pixels)); });
  };
  Step(kCannotRead, [&] { ForEachStrip(m_source, Walk(), store); });
}

void TonePageBuilder::Fill(const ChannelTables& tables) {
  Fill([&](Strip& strip) { MapTones(tables, strip.pixels); });
}

TavmPagePtr TonePageBuilder::Finish() {
  // The page has to be ended before it is released to the caller; after that the builder no longer
  // owns it.
  Step(L"Cannot end page", [&] { CheckStatus(EndPage(m_page.Get())); });
  return m_page.Release();
}

void TonePageBuilder::CopyTags(int firstTag, int secondTag) {
  for (const int tag : {firstTag, secondTag}) m_page.SetTag(tag, GetPageTagOrThrow(m_source, tag));
}

}  // namespace TavIpLib
