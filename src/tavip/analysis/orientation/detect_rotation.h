// The orientation detector, for pages in any colour format.
#pragma once

#include <span>
#include <string>

#include <tavip/analysis/orientation/orientation_core.h>

namespace TavIpLib {

class CDetectRotationSettings {
 public:
  CDetectRotationSettings() = default;
  // `mode` is kPortraitOnly, kLandscapeOnly, or anything else to detect that too. `debug` asks for
  // the debug text and page.
  CDetectRotationSettings(int mode, bool debug) : m_debug(debug), m_mode(mode) {}

  int GetMode() const { return m_mode; }
  bool GetDebug() const { return m_debug; }

 private:
  bool m_debug = false;
  int m_mode = kDetectPortLand;
};

// A line for each statistic, and then for the verdict.
std::wstring FormatRotationDebugText(const ROTATION_STATS& stats, const OrientationVerdict& out);

// A copy of a 1-bit page with the border box and the boxes of kind `category` outlined. Null when
// no such copy can be made (see MakeOutlinedPage).
TavmPagePtr MakeBoxPage(const TavmPageStruct* page, std::span<const RotationBox> boxes,
                        int category);

// Detectors share nothing, so each thread may have its own.
class CDetectImageRotation {
 public:
  void Init(const CDetectRotationSettings& settings) { m_settings = settings; }
  int GetMode() const { return m_settings.GetMode(); }
  bool GetDebug() const { return m_settings.GetDebug(); }

  // Sets *orientation to an orientation code and returns 0 or a failure status. A page that allows
  // no decision, a null page and a failure all give kUpright.
  int DetectImageRotation(const TavmPageStruct* page, int* orientation);

  // Those of the last successful detection; see OrientationVerdict.
  int GetScorePortLand() const { return m_verdict.ScorePortLand; }
  int GetScore180Degree() const { return m_verdict.Score180Degree; }

  // The text and the page of the last detection with debug on; null before the first.
  const wchar_t* GetDebugInfo() const {
    return m_debugText.empty() ? nullptr : m_debugText.c_str();
  }
  TavmPagePtr DetachDebugPage() { return std::move(m_debugPage); }

 private:
  CDetectRotationSettings m_settings;
  TavmPagePtr m_debugPage;
  std::wstring m_debugText;
  OrientationVerdict m_verdict;
};

}  // namespace TavIpLib
