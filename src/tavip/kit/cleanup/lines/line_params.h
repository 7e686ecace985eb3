// What counts as a line. Lengths are in pixels, and described for a line that runs along x.
//
// The kit stores a block of parameters for each direction. A call works on copies of them, with the
// caller's short record laid over each.
#pragma once

#include <cstdint>

#include <tavip/kit/core/rect.h>

namespace Ostrem {

struct tag_LINES {
  std::int16_t MinLength = 0;
  std::int16_t MaxGap = 0;        // the most white columns in a row that a line bridges
  std::int16_t Curvature = 0;     // mean distance from straight, in tenths; negative: no limit
  std::int16_t MaxAngle = 0;      // in whole degrees; negative: no limit
  std::int16_t StraightLine = 0;  // 1: the quick detector for straight lines; 0: the tracer
};

// Bits of tag_LINEPARAMS::flags.
inline constexpr std::uint16_t kLineStraight = 1;
inline constexpr std::uint16_t kLineEraseAtEdge = 0x100;  // also a line on the first or last row

struct tag_LINEPARAMS {
  // Seeds are the objects made of long runs, from which the tracer starts.
  std::int16_t seedMinRun = 20;
  std::int16_t seedMaxHeight = 12;
  // A seed's most frequent thickness occurs at least `Minimum` times; and either `SureCount` times
  // or in 10 / `Ratio` of its columns.
  std::int16_t thicknessModeMinimum = 5;
  std::int16_t thicknessModeSureCount = 100;
  std::int16_t thicknessModeRatio = 30;
  std::int16_t maxThickness = 12;
  // In a seed with a short run, or a thick one whose run is not long, that run must make up
  // `runShare` percent of the width.
  std::int16_t longRunLimit = 40;
  std::int16_t shortRunLimit = 20;
  std::int16_t thickSeedLimit = 5;
  std::int16_t runShare = 20;
  // How far a slice may stray from where it is expected, and still be followed ...
  std::int16_t upwardReach = 2;
  std::int16_t downwardReach = 2;
  std::int16_t extraThickness = 2;
  // ... and still count as line and nothing else.
  std::int16_t riseTolerance = 1;
  std::int16_t fallTolerance = 1;
  std::int16_t thicknessTolerance = 1;
  std::int16_t MaxGap = 1;
  std::int16_t riseShare = 20;  // of a line's length, in percent
  std::int16_t MinLength = 100;
  std::int16_t Curvature = 3;
  std::int16_t MaxAngle = -1;
  std::int16_t slopeLimit = 10;  // in percent; a flatter line is redrawn level
  std::int16_t gapStep = 1;      // slices further apart are joined by gap slices
  std::int16_t bridgeReach = 3;  // stroke ends this near sideways are always reconnected
  std::uint16_t flags = kLineEraseAtEdge;
  tag_RECT searchArea;  // for seeds; an empty one means everywhere
};

// The directions, and the passes that deal with them.
inline constexpr int kVerticalLines = 1;
inline constexpr int kHorizontalLines = 2;

// The start-up step: sets both stored blocks, with MaxGap and CurveCoef of section [Lines] of
// vantix.ini. Returns 1.
int InitLineParams();

// Fill `block` with the built-in values, or with those of `source`, and lay `record` over them.
// Only the first suits the seeds to the record's length. They return 1, or 0 for a null record.
int SetLineParamsFromRecord(tag_LINEPARAMS& block, const tag_LINES* record);
int CopyLineParams(tag_LINEPARAMS& block, const tag_LINEPARAMS& source, const tag_LINES* record);

// The stored block of a direction. With any other value of `which` they do nothing.
void SetLineParams(const tag_LINEPARAMS& block, int which);
void GetLineParams(tag_LINEPARAMS& block, int which);

}  // namespace Ostrem
