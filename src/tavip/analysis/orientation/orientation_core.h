// Judging which way up a bitonal page of text lies.
#pragma once

#include <tavip/analysis/orientation/rotation_stats.h>

namespace TavIpLib {

// What is known beforehand about the lines of text.
inline constexpr int kDetectPortLand = 0;
inline constexpr int kPortraitOnly = 1;   // They run across the page.
inline constexpr int kLandscapeOnly = 2;  // They run down the page.

// The orientation codes: the correction that a page needs.
inline constexpr int kUpright = 1;
inline constexpr int kTurnCounterClockwise = 2;
inline constexpr int kUpsideDown = 3;
inline constexpr int kTurnClockwise = 4;

// As it is constructed, this is the verdict on a page that allows no decision.
struct OrientationVerdict {
  int code = kUpright;
  // Confidence, 0 to 100: in the choice between two opposite turns, and in the lines' direction.
  int Score180Degree = 0;
  int ScorePortLand = 0;

  bool operator==(const OrientationVerdict&) const = default;
};

// The verdict that follows from complete statistics.
OrientationVerdict JudgeOrientation(const ROTATION_STATS& stats, int mode);

// Returns 0, also without a decision; ERR_BAD_ARGUMENT when `mode` or `out` is null; or
// ERR_OUT_OF_MEMORY when the page's runs cannot be had, as with a side beyond 65,535 pixels.
// `stats` may be null.
int OrientationCore(const TavmPageStruct* page, const int* mode, OrientationVerdict* out,
                    ROTATION_STATS* stats);

}  // namespace TavIpLib
