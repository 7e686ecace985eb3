// The older blank page detector, which takes its settings from the profile section Quillmark and
// can keep a log, blanklog.txt, among the debug files. The key OriginalBlankDetection chooses
// between its area mode (1) and its despeckle mode (0).
//
// There is one such detector in a process. Any thread may call it, and the calls take turns.
#pragma once

#include <array>
#include <span>

#include <tavip/framework/bridge/page_handle.h>

namespace TavIpLib {

// Finishes a previous run and reads the settings. In area mode `sensitivity` gives the share of
// black that a blank page may have, unless the profile does: 1 is 0.5 %, 2 is 1 %, 3 is 10 %, 4 is
// 45 %, and any other value next to none. Returns 0.
int InitLegacyBlank(int sensitivity);

// Reads the settings of despeckle mode and starts counting pages afresh. Returns 0.
int ReadLegacyBlankSettings();

// 1 for a blank page, 0 for any other, or a failure status. A page of 8192 rows or more is never
// blank, and one without resolutions gives ERR_OUT_OF_MEMORY.
int DetectLegacyBlank(const TavmPageStruct* page);

// Ends a run; in despeckle mode the log gets a summary.
void DoneLegacyBlank();

// Lengths are in hundredths of an inch; BLANK_PARAMS says what the values mean.
struct LegacyBlankParams {
  std::array<int, 2> reserved{};
  int MinClumpLength = 0;
  int MaxClumps = 0;
  int LineNoiseLevel = 0;
  int reserved2 = 0;
  int MaxTransitions = 0;
  int AutoDespeckle = 0;
  int NoiseSize = 0;
  int BlackRunReject = 0;
  int MaxBlackRun = 0;
  int TopMargin = 0;
  int BottomMargin = 0;
  int LeftMargin = 0;
  int RightMargin = 0;
};

// See BLANK_RESULTS; the flags are 1 or 0.
struct LegacyBlankStats {
  int AutoDespeckleActivated = 0;
  int DirtyLines = 0;
  int Lines = 0;
  int ClumpTestPassed = 0;
  int Clumps = 0;
  int TransitionsTestPassed = 0;
  int Transitions = 0;
  // The kept runs by their length in hundredths of an inch; the last bin takes all longer ones.
  std::array<int, 102> Histogram{};
  int HDPI = 0;
  int VDPI = 0;
};

// The failures of MeasureBlankPageStats, besides those of the page model.
inline constexpr int kBlankStatsBadTags = -1;
inline constexpr int kBlankStatsTooLarge = -2;
inline constexpr int kBlankStatsNoRows = -3;
inline constexpr int kBlankStatsNoColumns = -4;

// Measures a page as despeckle mode would with these parameters; it needs no InitLegacyBlank.
// `text` gets the clumps, separated by colons: the row after the clump, a semicolon, and the black
// pixels of each of its rows, separated by commas. It is cut to fit and ends with a zero. Returns
// its length, or a failure, after which the results are all zero.
int MeasureBlankPageStats(const TavmPageStruct* page, const LegacyBlankParams& params,
                          LegacyBlankStats& results, std::span<char> text);

}  // namespace TavIpLib
