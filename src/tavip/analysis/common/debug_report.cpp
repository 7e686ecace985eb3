/*
 * Turns a detector's findings into text and into a marked copy of its page. MakeOutlinedPage
 * copies the page strip by strip, and Draw adds to each strip just the rows of an outline that
 * fall in it, so an outline may span several strips.
 */
#include <algorithm>

#include <tavip/analysis/common/debug_report.h>
#include <tavip/analysis/common/status.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/framework/bridge/strip_walk.h>
#include <tavip/platform/page/raster.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

constexpr int kMaxOutlinedWidth = 524'160;

void Draw(const Outline& outline, Strip& strip) {
  const int lastRow = std::min(outline.bottom, strip.rect.bottom - 1);
  for (int y = std::max(outline.top, strip.rect.top); y <= lastRow; ++y) {
    std::uint8_t* const row = strip.Row(y - strip.rect.top).data();
    const bool across = y == outline.top || y == outline.bottom;
    // Between the top and bottom rows the step jumps from side to side: with left 10 and right 50
    // it is 40, so only x = 10 and 50 are set. An outline one pixel wide needs the minimum of 1,
    // or the loop would not end.
    const int step = across ? 1 : std::max(outline.right - outline.left, 1);
    for (int x = outline.left; x <= outline.right; x += step) PutSample(row, x, 1, 1);
  }
}

}  // namespace

std::wstring FormatDebugValues(std::initializer_list<DebugValue> values) {
  std::wstring text;
  for (const auto& [name, value] : values) {
    text.append(name).append(L" = ").append(std::to_wstring(value)).append(L"\r\n");
  }
  return text;
}

TavmPagePtr MakeOutlinedPage(const TavmPageStruct* page, std::span<const Outline> outlines) {
  TavmPagePtr copy;
  // The status is ignored: a refusal or a throw comes before the assignment, so copy is still
  // null.
  ResultOrStatus([&] {
    const int width = GetPageTagOrThrow(page, kTagImageWidth);
    if (GetPageBitsPerPixel(page) != 1 || width > kMaxOutlinedWidth) return kTavmErrUnsupported;
    copy = MapStrips(page, {.format = kFormatBitonal}, kBitonalPage, [&](Strip& strip) {
      for (const Outline& outline : outlines) Draw(outline, strip);
    });
    return kStatusOk;
  });
  return copy;
}

}  // namespace TavIpLib
