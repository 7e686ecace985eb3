// Thickened edges melt each line of text into a bar. The ridge of the distance to a bar's outline
// is its centre line, so both text and borders become thin straight lines for the Hough transform.
#include <tavip/photo/adaptive_binarise.h>
#include <tavip/photo/auto_perspective.h>
#include <tavip/photo/blur.h>
#include <tavip/photo/canny.h>
#include <tavip/photo/hough.h>
#include <tavip/photo/morphology.h>
#include <tavip/photo/quad_finder.h>

namespace TavIpLib::Photo {
namespace {

constexpr int kThickening = 4;
constexpr int kRidgeWindow = 5;
constexpr int kHoughStep = 2;
constexpr std::size_t kUsualSegmentCount = 1000;

void KeepCentreLines(RawImage& image) {
  image.ToGrey();
  Blur5x5(image);
  CannyEdges(image);
  DilateBox(image, kThickening);
  ChamferDistance(image);
  AdaptiveBinarise(image, /*offset=*/0, kRidgeWindow, /*markAmbiguous=*/false);
}

}  // namespace

void AutoPerspective(RawImage& image) {
  if (!IsWithinLimits(image)) return;
  RawImage scratch = image.GreyCopy();
  Homography homography;
  if (FindPerspective(scratch, homography)) WarpHomography(image, homography);
}

bool FindPerspective(RawImage& image, Homography& homography) {
  KeepCentreLines(image);
  RawArray<RawSegment> segments;
  segments.Reserve(kUsualSegmentCount);
  HoughSegments(image, segments, kHoughStep);

  RawArray<RawPoint> corners;
  corners.Reserve(kQuadCorners);
  return QuadFromSegments(image, segments, corners) &&
         ComputeHomography(image, corners, homography);
}

}  // namespace TavIpLib::Photo
