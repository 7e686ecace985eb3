// The measurements behind the verdict on a blank page, and the verdict itself.
#pragma once

#include <tavip/framework/bridge/page_handle.h>

namespace TavIpLib {

// Which tests decide.
inline constexpr int kBlankModePreset = 0;     // Clumps and transitions.
inline constexpr int kBlankModeBlackArea = 1;  // The share of black alone.

enum BlankPreset {
  PristineWhite = 0,
  DirtyWhite = 1,
  VeryDirtyWhite = 2,
  OneLineOK = 3,
  TwoLinesOK = 4,
};

// In pixels.
struct CoreMargins {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
};

// Lengths are in hundredths of an inch.
struct BLANK_PARAMS {
  int MinClumpLength = 0;    // The least height of a streak of inked rows that is a clump.
  int MaxClumps = 0;         // The clumps that a blank page may have.
  int LineNoiseLevel = 0;    // A row with more black than this is inked.
  float BlackAreaRatio = 0;  // The share of black that a blank page may have.
  float MaxTransitions = 0;  // Twice the black runs that it may have, on average, in a row.
  bool AutoDespeckle = false;
  int NoiseSize = 0;  // With AutoDespeckle, runs up to this are ignored on a dusty page.
  bool BlackRunReject = false;
  int MaxBlackRun = 0;  // With BlackRunReject, longer runs count only as black area.
  int Mode = kBlankModePreset;
  // Without it measuring stops at the first deciding test that fails, and the counts are partial.
  bool fullEvaluation = false;
};

struct BLANK_RESULTS {
  bool AutoDespeckleActivated = false;
  int DirtyLines = 0;  // Rows with more than two specks.
  int Lines = 0;       // Rows between the margins.
  bool ClumpTestPassed = false;
  int Clumps = 0;  // Rejected runs count here, though not in the clump test.
  bool TransitionsTestPassed = false;
  int Transitions = 0;
  bool BlackAreaRatioTestPassed = false;
  float BlackAreaRatio = 0;
  int HDPI = 0;
  int VDPI = 0;

  bool operator==(const BLANK_RESULTS&) const = default;
};

// Measures a bitonal page inside its margins. Returns 0, ERR_BAD_ARGUMENT for a missing record or a
// negative margin, or ERR_OUT_OF_MEMORY when the page's runs cannot be had. After a failure, and
// when the margins leave no area, the results are all zero, and so no test has passed.
int MeasureBlankPage(const TavmPageStruct* page, const CoreMargins* coreMargins,
                     const BLANK_PARAMS* params, BLANK_RESULTS* results);

// The verdict on these measurements in one of the two modes.
bool IsBlank(int mode, const BLANK_RESULTS& results);

struct BasicBlankParams {
  int Mode = kBlankModePreset;
  int Preset = PristineWhite;
  float BlackAreaRatio = 0;
};

// Measures with the parameters of a mode and preset, and sets *blank to 1 or 0. Asking for
// `results`, which may be null, has every test evaluated to the end.
int DetectBlankBasic(const TavmPageStruct* page, const CoreMargins* coreMargins,
                     const BasicBlankParams& basic, int* blank, BLANK_RESULTS* results);

}  // namespace TavIpLib
