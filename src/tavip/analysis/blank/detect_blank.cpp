/*
 * Adapts the measuring core to the detector class that the filter uses. DetectBlank works from a
 * mode and preset, DetectBlankEx from explicit numbers; each reads its own stored settings, so the
 * matching Init must come first. Both then follow one path: get a bitonal view of the page,
 * reorder the margins, measure, report if tracing, and write the outputs last. The report keeps
 * the numbers as text and a page with the margins outlined.
 */
#include <tavip/analysis/blank/detect_blank.h>
#include <tavip/analysis/common/bitonal_copy.h>
#include <tavip/analysis/common/debug_report.h>
#include <tavip/analysis/common/status.h>
#include <tavip/framework/bridge/page_utilities.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

// Margins runs left, right, top, bottom and CoreMargins top, bottom, left, right, so copying by
// position would swap the axes unnoticed.
CoreMargins InCoreOrder(Margins margins) {
  return {margins.top, margins.bottom, margins.left, margins.right};
}

// Whether two margins both exist and leave something between them.
bool LeaveRoom(int first, int second, int length) {
  // Two margins that just meet leave no room, and the sum is taken in 64 bits so that it cannot
  // overflow.
  return first > 0 && second > 0 && std::int64_t{first} + second < length;
}

}  // namespace

// Tracing turns on full evaluation, so that the reported counts cover the whole area instead of
// ending at the first deciding test that fails.
CDetectBlankSettingsEx::CDetectBlankSettingsEx(Margins margins, bool autoDespeckle, int noiseSize,
                                               int minClumpLength, int maxClumps,
                                               int lineNoiseLevel, float maxTransitions,
                                               bool blackRunReject, int maxBlackRun,
                                               float blackAreaRatio, int mode, bool trace)
    : m_margins(margins),
      m_values{.MinClumpLength = minClumpLength,
               .MaxClumps = maxClumps,
               .LineNoiseLevel = lineNoiseLevel,
               .BlackAreaRatio = blackAreaRatio,
               .MaxTransitions = maxTransitions,
               .AutoDespeckle = autoDespeckle,
               .NoiseSize = noiseSize,
               .BlackRunReject = blackRunReject,
               .MaxBlackRun = maxBlackRun,
               .Mode = mode,
               .fullEvaluation = trace} {}

CDetectBlankResults::CDetectBlankResults(bool autoDespeckleActivated, int dirtyLines, int lines,
                                         bool clumpTestPassed, int clumps,
                                         bool transitionsTestPassed, int transitions,
                                         bool blackAreaRatioTestPassed, float blackAreaRatio,
                                         int hdpi, int vdpi)
    : m_values{.AutoDespeckleActivated = autoDespeckleActivated,
               .DirtyLines = dirtyLines,
               .Lines = lines,
               .ClumpTestPassed = clumpTestPassed,
               .Clumps = clumps,
               .TransitionsTestPassed = transitionsTestPassed,
               .Transitions = transitions,
               .BlackAreaRatioTestPassed = blackAreaRatioTestPassed,
               .BlackAreaRatio = blackAreaRatio,
               .HDPI = hdpi,
               .VDPI = vdpi} {}

CDetectBlankResults ToBlankResults(const BLANK_RESULTS& results) {
  CDetectBlankResults converted;
  // Copying the whole record takes along a field added later, for which the constructor above
  // would need a new argument.
  converted.m_values = results;
  return converted;
}

// The ratio is given in thousandths, cut to a whole number: 0.0125 appears as 12.
std::wstring FormatBlankDebugText(const BLANK_RESULTS& results) {
  return FormatDebugValues({{L"AutoDespeckleActivated", results.AutoDespeckleActivated},
                            {L"DirtyLines", results.DirtyLines},
                            {L"Lines", results.Lines},
                            {L"ClumpTestPassed", results.ClumpTestPassed},
                            {L"Clumps", results.Clumps},
                            {L"TransitionsTestPassed", results.TransitionsTestPassed},
                            {L"Transitions", results.Transitions},
                            {L"BlackAreaRatioTestPassed", results.BlackAreaRatioTestPassed},
                            {L"BlackAreaRatio", static_cast<int>(results.BlackAreaRatio * 1000)},
                            {L"HDPI", results.HDPI},
                            {L"VDPI", results.VDPI}});
}

TavmPagePtr MakeMarginPage(const TavmPageStruct* page, Margins margins) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (GetPageTag(page, kTagImageWidth, &width) < 0) return nullptr;
  if (GetPageTag(page, kTagImageLength, &height) < 0) return nullptr;

  // The frame is drawn only if all four margins are above zero; otherwise no outline is asked for.
  if (!LeaveRoom(margins.left, margins.right, width) ||
      !LeaveRoom(margins.top, margins.bottom, height)) {
    return MakeOutlinedPage(page, {});
  }
  // Outline takes edges, not margins: a right margin of 100 on a width of 1700 puts the right edge
  // at 1600.
  const Outline frame{margins.left, margins.top, width - margins.right, height - margins.bottom};
  return MakeOutlinedPage(page, {&frame, 1});
}

int CDetectBlank::DetectBlank(const TavmPageStruct* page, int* blank) {
  *blank = 0;
  // No page counts as not blank, and not as an error.
  if (!page) return kStatusOk;

  return ResultOrStatus([&] {
    const BitonalView bitonal(page, MakeBitonalCopy);
    const CoreMargins margins = InCoreOrder(m_settings.GetMargins());
    const BasicBlankParams basic{m_settings.GetMode(), m_settings.GetPreset(),
                                 m_settings.GetBlackAreaRatio()};
    const bool trace = m_settings.GetTrace();
    BLANK_RESULTS measured;
    // Kept aside until measuring and reporting are done, so a failure in either leaves *blank at
    // 0.
    int verdict = 0;
    // Passing a record asks for full evaluation as well, so without tracing the null lets the scan
    // stop early.
    CheckStatus(
        DetectBlankBasic(bitonal.Get(), &margins, basic, &verdict, trace ? &measured : nullptr));
    if (trace) Report(bitonal.Get(), m_settings.GetMargins(), measured);
    *blank = verdict;
    return kStatusOk;
  });
}

int CDetectBlank::DetectBlankEx(const TavmPageStruct* page, int* blank,
                                CDetectBlankResults* results) {
  *blank = 0;
  if (results) *results = {};
  // A missing page is answered before the check for results, so with both null the status is still
  // kStatusOk.
  if (!page) return kStatusOk;
  if (!results) return ERR_BAD_ARGUMENT;

  return ResultOrStatus([&] {
    const BitonalView bitonal(page, MakeBitonalCopy);
    const CoreMargins margins = InCoreOrder(m_settingsEx.GetMargins());
    const BLANK_PARAMS params = m_settingsEx.ToBlankParams();
    BLANK_RESULTS measured;
    CheckStatus(MeasureBlankPage(bitonal.Get(), &margins, &params, &measured));
    if (m_settingsEx.GetTrace()) Report(bitonal.Get(), m_settingsEx.GetMargins(), measured);
    *results = ToBlankResults(measured);
    *blank = IsBlank(params.Mode, measured);
    return kStatusOk;
  });
}

void CDetectBlank::Report(const TavmPageStruct* page, Margins margins,
                          const BLANK_RESULTS& results) {
  m_debugText = FormatBlankDebugText(results);
  // MakeMarginPage gives null when the size of the page cannot be read; the text is kept all the
  // same.
  m_debugPage = MakeMarginPage(page, margins);
}

}  // namespace TavIpLib
