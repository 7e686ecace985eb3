/*
 * Reads a page, or an area of it, in strips of whole rows through one reused buffer and hands each
 * strip to a visitor. MapStrips builds on that walk: it creates a result page from the source's
 * tags, sets its size to the walked area, lets the change edit each strip, appends what the change
 * leaves and then ends the page.
 */
#include <algorithm>

#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/framework/bridge/strip_walk.h>
#include <tavip/platform/runtime/rounding.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

constexpr std::size_t kStripBytes = 80'000;

int BitsPerPixelOf(int format) {
  switch (format) {
    case kFormatBitonal:
      return 1;
    case kFormatGrey4:
    case kFormatPalette4:
      return 4;
    case kFormatGrey8:
    case kFormatPalette8:
      return 8;
    case kFormatRgb24:
    case kFormatBgr24:
      return 24;
  }
  throw Exception(L"invalid image depth");
}

// A page that says it has no pixels is a failure, where an area of that size is merely empty.
TavmRect WalkedArea(const TavmPageStruct* page, const StripWalk& walk) {
  if (walk.area) return *walk.area;
  const TavmRect whole{0, 0, GetPageTagOrThrow(page, kTagImageWidth),
                       GetPageTagOrThrow(page, kTagImageLength)};
  if (whole.right <= 0 || whole.bottom <= 0) throw PageStatusException(kTavmErrBadSize);
  return whole;
}

int Extent(int from, int to) {
  // The 64-bit difference cannot overflow, as an int one would from -2,000,000,000 to
  // 2,000,000,000.
  return Saturate<int>(std::int64_t{to} - from);
}

}  // namespace

void ForEachStrip(const TavmPageStruct* page, const StripWalk& walk, const StripVisitor& visit) {
  const TavmRect area = WalkedArea(page, walk);
  const int width = Extent(area.left, area.right);
  const int height = Extent(area.top, area.bottom);
  if (width <= 0 || height <= 0) return;

  // Rounds up to whole bytes: 10 bitonal pixels take (10 + 7) / 8 = 2. The leading std::size_t{1}
  // keeps the product from being computed in int.
  const std::size_t rowBytes = (std::size_t{1} * width * BitsPerPixelOf(walk.format) + 7) / 8;
  // An RGB row of 1,000 pixels takes 3,000 bytes, so 80,000 / 3,000 gives 26 rows, and a height of
  // 60 is walked as 26, 26 and 8. The lower bound of 1 keeps the walk advancing when a single row
  // exceeds the limit.
  const int rowsPerStrip =
      std::clamp(walk.rowsPerStrip.value_or(kStripBytes / rowBytes), 1, height);
  const PixelBuffer buffer = AllocatePixels(rowBytes * rowsPerStrip);
  const CTavmReadContext plain(kContextKindRead);

  for (int top = area.top; top < area.bottom;) {
    const int rows = std::min(rowsPerStrip, Extent(top, area.bottom));
    Strip strip{
        {area.left, top, area.right, top + rows}, rowBytes, {buffer.get(), rowBytes * rows}};
    CheckStatus(TavmReadRect(page, walk.context ? walk.context : plain.Get(), 0, strip.rect,
                             strip.pixels, 0, walk.invert, walk.format));
    visit(strip);
    top += rows;
  }
}

CTavmPageHandle CreateResultPage(const TavmPageStruct* source, PageFormat format) {
  CTavmPageHandle page;
  page.CreateEmpty();
  page.SetTag(kTagBitsPerSample, format.bitsPerSample);
  page.SetTag(kTagSamplesPerPixel, format.samplesPerPixel);
  page.SetTag(kTagPhotometric, format.photometric);
  for (const int tag : {kTagXResolution, kTagYResolution, kTagImageWidth, kTagImageLength}) {
    page.SetTag(tag, GetPageTagOrThrow(source, tag));
  }
  return page;
}

TavmPagePtr MapStrips(const TavmPageStruct* source, const StripWalk& walk, PageFormat format,
                      const StripVisitor& change) {
  CTavmPageHandle result = CreateResultPage(source, format);
  const TavmRect area = WalkedArea(source, walk);
  // Replaces the source's size, which CreateResultPage copied, before the first strip is appended.
  result.SetTag(kTagImageWidth, Extent(area.left, area.right));
  result.SetTag(kTagImageLength, Extent(area.top, area.bottom));

  ForEachStrip(source, walk, [&](Strip& strip) {
    if (change) change(strip);
    // Takes strip.pixels after the change has run, so a shortened span is what gets stored.
    CheckStatus(AppendPageData(result.Get(), strip.pixels));
  });
  CheckStatus(EndPage(result.Get()));
  return result.Release();
}

}  // namespace TavIpLib
