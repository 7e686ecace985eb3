/*
 * Keeps one parameter block for each direction and lays a caller's short record over a copy of a
 * full block. InitLineParams fills both stored blocks at start-up; before that they hold the
 * struct's defaults. SetLineParams and GetLineParams copy whole blocks in and out, so changing a
 * fetched block leaves the stored one as it was.
 */
#include <algorithm>

#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

constexpr int kSeedRunsPerLine = 5;
constexpr int kShortestSeedRun = 10;
constexpr int kLongestSeedRun = 50;

tag_LINEPARAMS g_vertical;
tag_LINEPARAMS g_horizontal;

tag_LINEPARAMS* StoredBlock(int which) {
  if (which == kVerticalLines) return &g_vertical;
  return which == kHorizontalLines ? &g_horizontal : nullptr;
}

std::int16_t LineSetting(const char* key, int fallback) {
  return ToCoordinate(Tavrenna::GetPrivateProfileInt("Lines", key, fallback, "vantix.ini"));
}

}  // namespace

int InitLineParams() {
  const tag_LINEPARAMS builtIn;
  const tag_LINES record{.MinLength = builtIn.MinLength,
                         .MaxGap = LineSetting("MaxGap", builtIn.MaxGap),
                         .Curvature = LineSetting("CurveCoef", builtIn.Curvature),
                         .MaxAngle = builtIn.MaxAngle,
                         .StraightLine = 1};
  SetLineParamsFromRecord(g_horizontal, &record);
  return SetLineParamsFromRecord(g_vertical, &record);
}

int SetLineParamsFromRecord(tag_LINEPARAMS& block, const tag_LINES* record) {
  if (CopyLineParams(block, {}, record) == 0) return 0;
  // A fifth of the wanted length, kept within 10 to 50: a MinLength of 100 gives 20, 300 gives 60
  // and so 50, 30 gives 6 and so 10.
  block.seedMinRun = ToCoordinate(
      std::clamp(record->MinLength / kSeedRunsPerLine, kShortestSeedRun, kLongestSeedRun));
  return 1;
}

int CopyLineParams(tag_LINEPARAMS& block, const tag_LINEPARAMS& source, const tag_LINES* record) {
  if (!record) return 0;
  block = source;
  block.MinLength = record->MinLength;
  block.MaxGap = record->MaxGap;
  block.Curvature = record->Curvature;
  block.MaxAngle = record->MaxAngle;
  // Only the lowest bit of StraightLine counts, and the source's other flags survive: 0x100 with
  // StraightLine 1 becomes 0x101.
  block.flags = (block.flags & ~kLineStraight) | (record->StraightLine & kLineStraight);
  return 1;
}

void SetLineParams(const tag_LINEPARAMS& block, int which) {
  if (tag_LINEPARAMS* stored = StoredBlock(which)) *stored = block;
}

void GetLineParams(tag_LINEPARAMS& block, int which) {
  if (const tag_LINEPARAMS* stored = StoredBlock(which)) block = *stored;
}

}  // namespace Ostrem
