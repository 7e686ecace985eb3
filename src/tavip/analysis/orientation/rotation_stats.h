// What the orientation detector finds out about a page. Counts and sums start at 1, so that any of
// them may be divided by.
#pragma once

#include <vector>

#include <tavip/analysis/common/debug_report.h>

namespace TavIpLib {

// Sums over the character-like blobs of one size class.
struct CharClassStats {
  int CharCount = 1;
  int CharHeight = 1;
  int CharWidth = 1;
  int CharTrans = 1;  // Black runs.
  int CharArea = 1;   // Black pixels.
  // Characters by the side of their box that has more ink.
  int LeftCharCount = 1;
  int RightCharCount = 1;
  int CenterCharCount = 1;
  int TopCharCount = 1;
  int BottomCharCount = 1;
  int VCenterCharCount = 1;
  int CharJoins = 1;  // See mergeCount and mergedBlack of BLOB_INFO.
  int JoinArea = 1;
};

// The kinds of box: the size classes, and the box around the text.
inline constexpr int kSmallChars = 0;
inline constexpr int kMediumChars = 1;
inline constexpr int kLargeChars = 2;
inline constexpr int kBorderBox = 4;

struct RotationBox {
  Outline bounds;
  int kind = kSmallChars;
};

struct ROTATION_STATS {
  int BlackPixels = 0;
  int BlobCount = 1;
  int AllCharCount = 1;  // Boxes of all kinds, also those that the list had no room for.

  CharClassStats chars;  // Those of the most frequent class,
  int CharCategory = 0;  // which is this one.

  // A blob within both lengths, or within the area, is noise.
  int NoiseHeight = 5;
  int NoiseWidth = 5;
  int NoiseArea = 0;

  // Blobs that are not characters, by the reason.
  int NoiseCount = 1;
  int HugeBlobCount = 1;
  int QueerBlobCount = 1;    // Long and narrow.
  int ThinBlobCount = 1;     // Fills little of its box.
  int TransBlobCount = 1;    // Many runs in a row.
  int SpottedBlobCount = 1;  // Shares its box with much other ink.

  // The first and last columns and rows of text, and the nearly empty ones between them.
  int BorderLeft = 0;
  int BorderRight = 0;
  int BorderTop = 0;
  int BorderBottom = 0;
  int BlankLinesH = 1;
  int BlankLinesV = 1;

  // How busy the outer quarters of the text are.
  int TransHTop = 0;
  int TransHBottom = 0;
  int TransVLeft = 0;
  int TransVRight = 0;

  std::vector<RotationBox> boxes;
};

}  // namespace TavIpLib
