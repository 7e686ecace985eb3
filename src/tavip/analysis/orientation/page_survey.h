// Gathering the statistics from which the orientation of a page is judged.
#pragma once

#include <array>

#include <tavip/analysis/orientation/rotation_stats.h>
#include <tavip/framework/bridge/blobs.h>

namespace TavIpLib {

// The working state of one detection.
struct PageSurvey {
  PageSurvey(const PAGE_INFO& info, const RunRows16& pageRows, bool withBoxes);

  const PAGE_INFO page;
  const RunRows16& rows;
  const bool listsBoxes;
  std::array<CharClassStats, 3> classes;
  ROTATION_STATS stats;
};

// The black pixels of a box, whichever blob they belong to: along each of its sides, and in all.
struct BlobBands {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int total = 0;

  bool operator==(const BlobBands&) const = default;
};

// The bounds are inclusive. A band is about a quarter of the box, and at most 11 pixels, deep. A
// box of one row or one column gives all zero.
BlobBands MeasureBlobBands(const RunRows16& rows, int top, int left, int bottom, int right);

// Counts the blob as a character of its size class, or as what else it is. A callback for
// FindBlobs, which it always tells to go on.
int ClassifyBlob(const BLOB_INFO& blob, PageSurvey& survey);

// Enters the most frequent class in the statistics; the larger characters win a tie.
void PickDominantClass(PageSurvey& survey);

// Finds the text's borders, the blank lines between them and the weights of its outer quarters.
void ScanPageBorders(PageSurvey& survey, const RunRows16& rows, const RunRows16& columns);

// Lines by their number of transitions, the quietest first.
using TransitionBins = std::array<int, 5>;
// At least 1; busier lines weigh more.
int WeighTransitionBins(const TransitionBins& bins);

}  // namespace TavIpLib
