// Scores that tell whether a photo of a document is good enough to process. All run from 0 to 100.
#pragma once

#include <tavip/photo/raw_image.h>

namespace TavIpLib::Photo {

// The tests of WeightedQuality and CheckQuality. For each, higher is better.
inline constexpr int kTestGlare = 1;  // 100 less the glare score.
inline constexpr int kTestCoverage = 2;
inline constexpr int kTestSquareness = 3;

// Remembers the corners of one photo between scores. They are first sought in a reduced copy, and
// in the photo itself only if a score comes out poor.
struct CaptureImage {
  enum class State { kNothingComputed, kReducedCorners, kFullCorners };

  RawImage image;  // The reduced copy.
  State state = State::kNothingComputed;
  int scale = 5;
  RawArray<RawPoint> corners;  // In the coordinates of the picture they were found in.
};

// The share of the nearly white pixels that gather in one spot; 0 if that spot is tiny. Bilevel
// images, and colour images outside the library limits, score 0.
int GlareScore(const RawImage& image);

// Both give 0 unless there are four corners, all inside the image.
// 100 for a rectangle, down to 1 as the angles depart from right angles.
int SquarenessOfCorners(const RawImage& image, const RawArray<RawPoint>& corners);
// The share of the image that the quadrilateral covers.
int CoverageOfCorners(const RawImage& image, const RawArray<RawPoint>& corners);

// The coverage of the corners found at full size.
int DocumentCoverage(const RawImage& image);

int CaptureSquareness(CaptureImage& capture, const RawImage& photo);
int CaptureCoverage(CaptureImage& capture, const RawImage& photo);

// Replaces `list` by the capture's corners in the coordinates of the photo.
void GetScaledCorners(const CaptureImage& capture, RawArray<RawPoint>& list);

// The weighted mean of the tests. Unknown tests and weights outside 1 to 100 are skipped; with
// nothing left, or lists of different lengths, the result is 100.
int WeightedQuality(const RawImage& photo, const RawArray<int>& tests,
                    const RawArray<int>& weights);

inline constexpr int kNoTestFailed = -1;

// The index of the first test that scores below its minimum, else kNoTestFailed, as also for lists
// of different lengths. Unknown tests score 100. `corners` receives the corners found on the way.
int CheckQuality(const RawImage& photo, const RawArray<int>& tests, const RawArray<int>& minimums,
                 RawArray<RawPoint>& corners);

}  // namespace TavIpLib::Photo
