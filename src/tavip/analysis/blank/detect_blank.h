// The blank page detector, for pages in any colour format.
#pragma once

#include <string>

#include <tavip/analysis/blank/blank_measure.h>

namespace TavIpLib {

// In pixels.
struct Margins {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// A mode and a preset. `trace` asks for the debug text and page, and for complete measurements.
class CDetectBlankSettings {
 public:
  CDetectBlankSettings() = default;
  CDetectBlankSettings(Margins margins, int mode, int preset, float blackAreaRatio, bool trace)
      : m_trace(trace), m_margins(margins), m_values{mode, preset, blackAreaRatio} {}

  bool GetTrace() const { return m_trace; }
  Margins GetMargins() const { return m_margins; }
  int GetMode() const { return m_values.Mode; }
  int GetPreset() const { return m_values.Preset; }
  float GetBlackAreaRatio() const { return m_values.BlackAreaRatio; }

 private:
  bool m_trace = false;
  Margins m_margins;
  BasicBlankParams m_values;
};

// Every parameter by itself; BLANK_PARAMS says what they mean.
class CDetectBlankSettingsEx {
 public:
  CDetectBlankSettingsEx() = default;
  CDetectBlankSettingsEx(Margins margins, bool autoDespeckle, int noiseSize, int minClumpLength,
                         int maxClumps, int lineNoiseLevel, float maxTransitions,
                         bool blackRunReject, int maxBlackRun, float blackAreaRatio, int mode,
                         bool trace);

  Margins GetMargins() const { return m_margins; }
  bool GetAutoDespeckle() const { return m_values.AutoDespeckle; }
  int GetNoiseSize() const { return m_values.NoiseSize; }
  int GetMinClumpLength() const { return m_values.MinClumpLength; }
  int GetMaxClumps() const { return m_values.MaxClumps; }
  int GetLineNoiseLevel() const { return m_values.LineNoiseLevel; }
  float GetMaxTransitions() const { return m_values.MaxTransitions; }
  bool GetBlackRunReject() const { return m_values.BlackRunReject; }
  int GetMaxBlackRun() const { return m_values.MaxBlackRun; }
  float GetBlackAreaRatio() const { return m_values.BlackAreaRatio; }
  int GetMode() const { return m_values.Mode; }
  bool GetTrace() const { return m_values.fullEvaluation; }

  BLANK_PARAMS ToBlankParams() const { return m_values; }

 private:
  Margins m_margins;
  BLANK_PARAMS m_values;
};

// The measurements of a page; BLANK_RESULTS says what they mean.
class CDetectBlankResults {
 public:
  CDetectBlankResults() = default;
  CDetectBlankResults(bool autoDespeckleActivated, int dirtyLines, int lines, bool clumpTestPassed,
                      int clumps, bool transitionsTestPassed, int transitions,
                      bool blackAreaRatioTestPassed, float blackAreaRatio, int hdpi, int vdpi);

  int GetDirtyLines() const { return m_values.DirtyLines; }
  bool GetClumpTestPassed() const { return m_values.ClumpTestPassed; }
  int GetClumps() const { return m_values.Clumps; }
  bool GetTransitionsTestPassed() const { return m_values.TransitionsTestPassed; }
  int GetTransitions() const { return m_values.Transitions; }
  bool GetBlackAreaRatioTestPassed() const { return m_values.BlackAreaRatioTestPassed; }
  float GetBlackAreaRatio() const { return m_values.BlackAreaRatio; }

 private:
  friend CDetectBlankResults ToBlankResults(const BLANK_RESULTS& results);

  BLANK_RESULTS m_values;
};

CDetectBlankResults ToBlankResults(const BLANK_RESULTS& results);

// A line for each measurement, with the share of black in thousandths.
std::wstring FormatBlankDebugText(const BLANK_RESULTS& results);

// A copy of a 1-bit page with a frame along the margins, unless one of them is 0. Null when no such
// copy can be made (see MakeOutlinedPage).
TavmPagePtr MakeMarginPage(const TavmPageStruct* page, Margins margins);

// Detectors share nothing, so each thread may have its own.
class CDetectBlank {
 public:
  void Init(const CDetectBlankSettings& settings) { m_settings = settings; }
  void Init(const CDetectBlankSettingsEx& settings) { m_settingsEx = settings; }

  // Both set *blank to 1 or 0 and return 0 or a failure status. A null page is no failure. After a
  // failure the page is not blank and the results are all zero.
  int DetectBlank(const TavmPageStruct* page, int* blank);
  int DetectBlankEx(const TavmPageStruct* page, int* blank, CDetectBlankResults* results);

  // The text and the page of the last traced detection; null before the first.
  const wchar_t* GetDebugInfo() const {
    return m_debugText.empty() ? nullptr : m_debugText.c_str();
  }
  TavmPagePtr DetachDebugPage() { return std::move(m_debugPage); }

 private:
  void Report(const TavmPageStruct* page, Margins margins, const BLANK_RESULTS& results);

  CDetectBlankSettings m_settings;
  CDetectBlankSettingsEx m_settingsEx;
  std::wstring m_debugText;
  TavmPagePtr m_debugPage;
};

}  // namespace TavIpLib
