// Dirt is scattered and print is not. A page is blank when its black runs are few for its height
// and nowhere gather into a clump: a streak of rows, each with some ink, about as high as a letter.
// Two kinds of run are left out first, because they say nothing of content: specks, once so many
// rows have them that the page must be dusty, and very long runs, which are folds and edge shadows.
#include <algorithm>
#include <cmath>
#include <iterator>

#include <tavip/analysis/blank/blank_measure.h>
#include <tavip/analysis/blank/row_scan.h>
#include <tavip/analysis/common/status.h>
#include <tavip/platform/runtime/rounding.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

// Between these shares of black a page shows something, even if it consists of rejected runs only.
constexpr double kNearlyWhite = 0.05;
constexpr double kNearlyBlack = 0.95;

struct PresetLimits {
  int maxClumps = 0;
  float maxTransitions = 0;
};

// By BlankPreset.
constexpr PresetLimits kPresets[] = {{0, 0.4f}, {0, 1.5f}, {0, 4.5f}, {1, 2.0f}, {2, 4.0f}};

// In black area mode the early return leaves dust search and run rejection off, so every black
// pixel between the margins counts towards the ratio.
BLANK_PARAMS ParamsOf(const BasicBlankParams& basic) {
  BLANK_PARAMS params{.MinClumpLength = 4,
                      .LineNoiseLevel = 4,
                      .BlackAreaRatio = basic.BlackAreaRatio,
                      .MaxBlackRun = 2000,
                      .Mode = basic.Mode};
  if (basic.Mode != kBlankModePreset) return params;

  const bool known = basic.Preset >= 0 && basic.Preset < std::ssize(kPresets);
  // An unknown preset is not an error: with limits of zero, a single kept run already makes two
  // transitions and fails the page.
  const PresetLimits limits = known ? kPresets[basic.Preset] : PresetLimits{};
  params.MaxClumps = limits.maxClumps;
  params.MaxTransitions = limits.maxTransitions;
  params.AutoDespeckle = true;
  // At 200 dpi this makes specks of runs up to 2 pixels, and the MaxBlackRun of 50 below rejects
  // runs over 100 pixels.
  params.NoiseSize = 1;
  params.BlackRunReject = true;
  params.MaxBlackRun = 50;
  return params;
}

// Drops the fraction. Settings are not checked, so any value may arrive; not-a-number gives 0.
std::int64_t Whole(double value) {
  // Converting a double outside the range of std::int64_t is undefined; 1e18 lies inside it, since
  // the type reaches about 9.2e18.
  constexpr double kBeyondAnyPage = 1e18;
  if (std::isnan(value)) return 0;
  return static_cast<std::int64_t>(std::clamp(value, -kBeyondAnyPage, kBeyondAnyPage));
}

int Pixels(int hundredths, int dpi) {
  // Adding 0.5 before the fraction is dropped rounds to the nearest pixel: 1 hundredth at 150 dpi
  // is 1.5, plus 0.5 gives 2.
  return Saturate<int>(Whole(static_cast<double>(dpi) * hundredths / 100.0 + 0.5));
}

class BlankScan {
 public:
  // The allowed shares become whole counts for the area up front: 2200 rows at 1.5 allow 3300
  // transitions. Without BlackRunReject the longest allowed run is the page width, which a run
  // clipped to the area cannot exceed.
  BlankScan(const PAGE_INFO& page, const ScanArea& area, const BLANK_PARAMS& params)
      : m_page(page),
        m_area(area),
        m_params(params),
        m_pixelCount(static_cast<float>(area.Width() * area.Height())),
        m_maxBlack(Whole(m_pixelCount * params.BlackAreaRatio)),
        m_maxTransitions(Whole(static_cast<float>(area.Height()) * params.MaxTransitions)),
        m_maxRun(params.BlackRunReject ? Pixels(params.MaxBlackRun, page.xdpi) : page.width),
        m_keptClumps(Pixels(params.LineNoiseLevel, page.xdpi),
                     Pixels(params.MinClumpLength, page.ydpi)),
        m_allClumps(m_keptClumps) {}

  // Dust comes first because it sets m_ignoredLength, which ScanRow applies from the first row on.
  // The tests are then read off the running totals, which cover only part of the area if ScanRow
  // ended the loop; the ratio is still taken over the whole area.
  BLANK_RESULTS Measure(const RunRows32& rows) {
    if (m_params.AutoDespeckle) LookForDust(rows);
    int y = m_area.top;
    while (y < m_area.bottom && ScanRow(rows.Transitions(y))) ++y;

    return {.AutoDespeckleActivated = IsDusty(),
            .DirtyLines = m_dirtyRows,
            .Lines = static_cast<int>(m_area.Height()),
            .ClumpTestPassed = HasFewClumps(),
            .Clumps = m_allClumps.Count(),
            .TransitionsTestPassed = HasFewTransitions(),
            .Transitions = Saturate<int>(m_transitions),
            .BlackAreaRatioTestPassed = HasLittleBlack(),
            .BlackAreaRatio = static_cast<float>(m_black) / m_pixelCount,
            .HDPI = m_page.xdpi,
            .VDPI = m_page.ydpi};
  }

 private:
  bool IsDusty() const { return m_dirtyRows >= m_area.DustyRowCount(); }
  bool HasFewClumps() const { return m_keptClumps.Count() <= m_params.MaxClumps; }
  bool HasFewTransitions() const { return m_transitions <= m_maxTransitions; }
  bool HasLittleBlack() const { return m_black <= m_maxBlack; }
  // A test may end the scan only in the mode whose verdict it decides.
  bool StopsEarlyIn(int mode) const { return !m_params.fullEvaluation && m_params.Mode == mode; }

  void LookForDust(const RunRows32& rows) {
    const int speckLength = Pixels(m_params.NoiseSize, m_page.xdpi);
    const int enough = m_params.fullEvaluation ? m_page.height : m_area.DustyRowCount();
    m_dirtyRows = CountDirtyRows(rows, m_area, speckLength, enough);
    if (IsDusty()) m_ignoredLength = speckLength;
  }

  // False when the verdict is certain and the scan may end.
  bool ScanRow(RowTransitions row) {
    int allBlack = 0;
    int keptBlack = 0;
    // Entries come in pairs: where a black run starts and the first position after it. Runs are
    // clipped to the margins, so with an area from 100 to 1600 a run from 90 to 112 counts 12
    // pixels.
    for (std::size_t i = 0; i < row.size() && row[i] <= m_area.right; i += 2) {
      if (row[i + 1] < m_area.left) continue;
      const int length = std::min(row[i + 1], m_area.right) - std::max(row[i], m_area.left);
      if (length <= m_ignoredLength) continue;
      allBlack += length;
      // An overlong run stays in the black total but adds neither transitions nor ink for the
      // clump test.
      if (length > m_maxRun) continue;
      keptBlack += length;
      m_transitions += 2;
      // Leaving in mid-row skips this row's black, which no longer matters: the failed transitions
      // test alone rules out blank.
      if (StopsEarlyIn(kBlankModePreset) && !HasFewTransitions()) return false;
    }

    m_black += allBlack;
    if (StopsEarlyIn(kBlankModeBlackArea) && !HasLittleBlack()) return false;
    m_keptClumps.AddRow(keptBlack);
    m_allClumps.AddRow(allBlack);
    return !StopsEarlyIn(kBlankModePreset) || HasFewClumps();
  }

  // Members are initialised in this order, and the constructor relies on it: m_pixelCount must
  // precede m_maxBlack, and m_keptClumps must precede m_allClumps, which copies it.
  const PAGE_INFO m_page;
  const ScanArea m_area;
  const BLANK_PARAMS m_params;
  const float m_pixelCount;
  const std::int64_t m_maxBlack;
  const std::int64_t m_maxTransitions;
  const int m_maxRun;

  int m_dirtyRows = 0;
  int m_ignoredLength = 0;
  std::int64_t m_black = 0;
  std::int64_t m_transitions = 0;
  ClumpCounter m_keptClumps;
  ClumpCounter m_allClumps;
};

}  // namespace

int MeasureBlankPage(const TavmPageStruct* page, const CoreMargins* coreMargins,
                     const BLANK_PARAMS* params, BLANK_RESULTS* results) {
  if (results) *results = {};
  if (!coreMargins || !params || !results) return ERR_BAD_ARGUMENT;
  const CoreMargins margins = *coreMargins;
  if (std::min({margins.top, margins.bottom, margins.left, margins.right}) < 0) {
    return ERR_BAD_ARGUMENT;
  }

  return ResultOrStatus([&] {
    const PAGE_INFO info = GetPageInfo(page);
    const auto rows = GetPageRuns32(page, info.height, /*byColumns=*/false);
    if (!rows) return ERR_OUT_OF_MEMORY;

    const ScanArea area{margins.left, margins.top, info.width - margins.right,
                        info.height - margins.bottom};
    // Margins of 800 and 900 on a width of 1700 leave nothing; skipping the scan then also avoids
    // dividing by a pixel count of zero.
    if (area.Width() > 0 && area.Height() > 0) {
      *results = BlankScan(info, area, *params).Measure(*rows);
    }
    return kStatusOk;
  });
}

bool IsBlank(int mode, const BLANK_RESULTS& results) {
  if (mode == kBlankModeBlackArea) return results.BlackAreaRatioTestPassed;
  // With no kept run both tests can pass, so a page with 30 percent of black in overlong runs is
  // stopped only by the ratio, while a fully black one still counts as blank.
  const double ratio = results.BlackAreaRatio;
  return mode == kBlankModePreset && results.ClumpTestPassed && results.TransitionsTestPassed &&
         (ratio <= kNearlyWhite || ratio >= kNearlyBlack);
}

int DetectBlankBasic(const TavmPageStruct* page, const CoreMargins* coreMargins,
                     const BasicBlankParams& basic, int* blank, BLANK_RESULTS* results) {
  BLANK_PARAMS params = ParamsOf(basic);
  params.fullEvaluation = results != nullptr;
  BLANK_RESULTS ownResults;
  // MeasureBlankPage needs a record to fill even when the caller wants none. On failure it leaves
  // zeros there, so *blank becomes 0.
  BLANK_RESULTS& measured = results ? *results : ownResults;

  const int status = MeasureBlankPage(page, coreMargins, &params, &measured);
  *blank = IsBlank(basic.Mode, measured);
  return status;
}

}  // namespace TavIpLib
