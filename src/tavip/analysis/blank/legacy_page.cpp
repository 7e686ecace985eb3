/*
 * Turns a page into what the older detector and its measurements work on: a checked size and
 * resolution, a 1-bit view, its rows as runs, and lengths in pixels. The constructor does the
 * checking, so the other methods can rely on a positive width and height. KeptRuns takes its
 * margins and length limits from a finished LegacyPage.
 */
#include <algorithm>
#include <vector>

#include <tavip/analysis/blank/legacy_page.h>
#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/platform/page/resolution.h>
#include <tavip/platform/page/run_rows.h>
#include <tavip/platform/runtime/rounding.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

constexpr int kTooManyRows = 8192;

PAGE_INFO CheckedPageInfo(const TavmPageStruct* page, int badTagsStatus) {
  for (const int tag : {kTagYResolution, kTagXResolution}) {
    std::int32_t packed = 0;
    if (GetPageTag(page, tag, &packed) < 0 || PackedDenominator(packed) == 0) {
      throw PageStatusException(badTagsStatus);
    }
  }
  return GetPageInfo(page);
}

// Multiplies in 64 bits and drops the fraction: 25 at 200 dpi is 50 pixels, but 1 at 72 dpi is 0.
int Pixels(int hundredths, int dpi) {
  return Saturate<int>(std::int64_t{hundredths} * dpi / 100);
}

}  // namespace

LegacyPage::LegacyPage(const TavmPageStruct* page, int badTagsStatus)
    : m_info(CheckedPageInfo(page, badTagsStatus)), m_bitonal(page, MakePatchBitonalCopy) {
  if (m_info.width <= 0 || m_info.height <= 0) throw PageStatusException(kTavmErrBadSize);
}

bool LegacyPage::IsTooLarge() const {
  return m_info.height >= kTooManyRows;
}

// Not through GetPageRuns32, which keeps the page model's status to itself.
RunRows32 LegacyPage::FetchRows() const {
  std::vector<const void*> lines(m_info.height);
  CheckStatus(TavmGetRunRows(m_bitonal.Get(), kRunRows32, m_info.height, lines.data()));
  return RunRows32(std::move(lines));
}

int LegacyPage::Across(int hundredths) const {
  return Pixels(hundredths, m_info.xdpi);
}

int LegacyPage::Down(int hundredths) const {
  return Pixels(hundredths, m_info.ydpi);
}

// At 200 dpi, side margins of 25 leave columns 50 to 1649 of 1700. Large margins can put `right`
// before `left` or `bottom` before `top`, so callers test Width() and Height() first.
ScanArea LegacyPage::AreaInside(const LegacyBlankParams& params) const {
  return {.left = std::max(Across(params.LeftMargin), 0),
          .top = std::max(Down(params.TopMargin), 0),
          .right = m_info.width - std::max(Across(params.RightMargin), 0),
          .bottom = m_info.height - std::max(Down(params.BottomMargin), 0)};
}

// An ignored length of 0 drops nothing, and no run is longer than the page width, so these values
// switch the two filters off. At 200 dpi a NoiseSize of 1 drops runs of up to 2 pixels.
KeptRuns::KeptRuns(const LegacyPage& page, const LegacyBlankParams& params, bool ignoreSpecks)
    : m_area(page.AreaInside(params)),
      m_ignoredLength(ignoreSpecks ? page.Across(params.NoiseSize) : 0),
      m_maxLength(params.BlackRunReject ? page.Across(params.MaxBlackRun) : page.Info().width) {}

}  // namespace TavIpLib
