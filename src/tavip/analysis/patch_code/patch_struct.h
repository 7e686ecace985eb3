// A patch code is four parallel black bars, each narrow or wide, with narrow gaps between them. In
// reading order the bars give a number: the first is the highest bit, and wide is 1. A vertical
// code has bars that run down the page and is read from the left; a horizontal one from the top.
#pragma once

#include <array>

#include <tavip/framework/bridge/page_handle.h>

namespace TavIpLib {

inline constexpr int kNoPatch = 0;
inline constexpr int kPatchT = 0b0101;
inline constexpr int kPatch2 = 0b1001;
inline constexpr int kPatch3 = 0b1010;

// The decoderVariant that judges bars by their standard widths rather than against each other.
inline constexpr int kFixedWidthDecoders = 1;

// Flags. The files are among the debug files (see DebugFilePath).
inline constexpr int kPatchTrace = 1;         // Writes every step to code.dat,
inline constexpr int kPatchTraceRecheck = 2;  // and with this the rechecks too.
inline constexpr int kPatchDumpRuns = 4;      // Writes the runs to hruns.dat and vruns.dat.
inline constexpr int kPatchInRegion = 8;
inline constexpr int kPatchOldAlgorithm = 0x8000;

// Directions.
inline constexpr int kSearchBoth = 0;
inline constexpr int kSearchHorizontal = 1;
inline constexpr int kSearchVertical = 2;
inline constexpr int kSearchHorizontalIfLikely = 3;  // After the vertical search.

inline constexpr int kNoExtent = -1;

// The parameters, working values and result of a search; lengths are in pixels unless they say
// otherwise.
struct TavPatchStruct {
  int reserved0 = 0;
  int decoderVariant = 0;
  int reserved2 = 0;
  int winIniFlag = 0;  // Only traced.
  int flags = 0;
  int direction = kSearchBoth;
  // Used, in hundredths of an inch, when minBar or maxBar is 0. Unless both are set: 6 and 30.
  int minBarHundredths = 0;
  int maxBarHundredths = 0;
  std::array<int, 4> reserved8{};
  TavmRect region;  // With kPatchInRegion.
  TavmRect result;  // Around the first inch of the code's bars.

  // The narrowest and the widest bar or gap.
  int minBar = 0;
  int maxBar = 0;

  // The narrow bar, and the lowest and highest edge, of the last line on which DecodePatchLine
  // found a code. Along a column these count from the bottom of the page.
  int barWidth = 0;
  int extentStart = 0;
  int extentEnd = 0;

  // From one row, and one column, to the next on which a code is confirmed.
  int vStep = 0;
  int hStep = 0;

  bool Has(int flag) const { return (flags & flag) != 0; }
};

}  // namespace TavIpLib
