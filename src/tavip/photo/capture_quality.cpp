// A glare spot is where the nearly white pixels crowd around their centroid; white paper spread
// over the picture does not count. The corner scores need the sheet's corners, which are cheap to
// find in a copy five times smaller and are sought in the photo itself only for a doubtful score.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <tavip/photo/capture_quality.h>
#include <tavip/photo/corner_finder.h>
#include <tavip/photo/resize.h>

namespace TavIpLib::Photo {
namespace {

using State = CaptureImage::State;

constexpr int kFullScore = 100;
constexpr int kMaxWeight = 100;

constexpr std::uint8_t kGlareLevel = 252;
constexpr std::int64_t kSpotRadiusPercent = 3;
constexpr int kMinSpotDivisor = 10;  // Of the squared radius.

// The points that a full circle of summed deviation from right angles costs.
constexpr double kPenaltyPerCircle = 500;

// Lower scores on the reduced copy are checked on the photo itself.
constexpr int kTrustedSquareness = 85;
constexpr int kTrustedCoverage = 50;

// Takes rows from `top` up to but excluding `bottom`. The bounds may lie outside the image: the
// start is raised to 0 and the loop stops at the height.
template <typename Visit>
void ForEachGlarePixel(const RawImage& grey, std::int64_t top, std::int64_t bottom, Visit visit) {
  for (int y = Saturate(std::max<std::int64_t>(top, 0)); y < bottom && y < grey.Height(); ++y) {
    const std::uint8_t* row = grey.Row(y);
    for (int x = 0; x < grey.Width(); ++x) {
      if (row[x] >= kGlareLevel) visit(x, y);
    }
  }
}

// The first pass averages the positions of the glare pixels, the second counts those near that
// centroid. With a larger side of 1000 the radius is 30 and a spot needs at least 900 / 10 = 90
// pixels; if 600 of 1000 glare pixels lie in it, the score is 60.
int GlareOfGrey(const RawImage& grey) {
  std::int64_t count = 0;
  std::int64_t sumX = 0;
  std::int64_t sumY = 0;
  ForEachGlarePixel(grey, 0, grey.Height(), [&](int x, int y) {
    ++count;
    sumX += x;
    sumY += y;
  });
  if (count == 0) return 0;

  const std::int64_t centreX = sumX / count;
  const std::int64_t centreY = sumY / count;
  const std::int64_t radius = grey.LargerSide() * kSpotRadiusPercent / 100;
  std::int64_t inSpot = 0;
  // Rows beyond the radius cannot add to the count. Leaving out the row at `centreY + radius`
  // loses nothing, since the distance test is strict.
  ForEachGlarePixel(grey, centreY - radius, centreY + radius, [&](int x, int y) {
    inSpot += (x - centreX) * (x - centreX) + (y - centreY) * (y - centreY) < radius * radius;
  });
  if (inSpot < radius * radius / kMinSpotDivisor) return 0;
  return static_cast<int>(inSpot * kFullScore / count);
}

bool IsQuadInside(const RawImage& image, const RawArray<RawPoint>& corners) {
  return corners.size() == kQuadCorners &&
         std::ranges::all_of(corners, [&](RawPoint p) { return image.Contains(p.x, p.y); });
}

// The angle at `corner` between the lines to two other points.
double DegreesAt(RawPoint corner, RawPoint next, RawPoint previous) {
  const double ax = next.x - corner.x;
  const double ay = next.y - corner.y;
  const double bx = previous.x - corner.x;
  const double by = previous.y - corner.y;
  // Both lines need a length above zero, or this divides by zero; SquarenessOfCorners rules out
  // coinciding neighbours first.
  const double cosine =
      (ax * bx + ay * by) / std::sqrt(ax * ax + ay * ay) / std::sqrt(bx * bx + by * by);
  // Rounding can push the cosine just past 1, where acos would give NaN.
  return std::acos(Clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi;
}

using CornerScore = int (*)(const RawImage&, const RawArray<RawPoint>&);

// Moves the capture on from reduced to full corners when an estimate is doubtful, with no step
// back, so a capture must stay with one photo. With `trusted` at 50, an estimate of 60 is returned
// at once, while 30 leads to a search in the photo.
int ScoreCapture(CaptureImage& capture, const RawImage& photo, CornerScore score, int trusted) {
  if (capture.state == State::kNothingComputed) {
    capture.state = State::kReducedCorners;
    Reduce(photo, capture.scale, capture.image);
    capture.corners = FindDocumentCorners(capture.image);
  }
  if (capture.state == State::kReducedCorners) {
    const int estimate = score(capture.image, capture.corners);
    // An estimate of 0 is final, so a reduced copy without a usable quadrilateral costs no search
    // at full size.
    if (estimate == 0 || estimate >= trusted) return estimate;
    // The state must change along with the corners, because GetScaledCorners picks its factor by
    // it.
    capture.state = State::kFullCorners;
    capture.corners = FindDocumentCorners(photo);
  }
  return score(photo, capture.corners);
}

std::optional<int> RunTest(int test, CaptureImage& capture, const RawImage& photo) {
  switch (test) {
    case kTestGlare:
      return kFullScore - GlareScore(photo);
    case kTestCoverage:
      return CaptureCoverage(capture, photo);
    case kTestSquareness:
      return CaptureSquareness(capture, photo);
    default:
      return std::nullopt;
  }
}

}  // namespace

int GlareScore(const RawImage& image) {
  if (image.IsGrey()) return GlareOfGrey(image);
  return image.IsColour() && IsWithinLimits(image) ? GlareOfGrey(image.GreyCopy()) : 0;
}

int SquarenessOfCorners(const RawImage& image, const RawArray<RawPoint>& corners) {
  if (!IsQuadInside(image, corners)) return 0;
  double deviation = 0;
  for (std::size_t i = 0; i < kQuadCorners; ++i) {
    const RawPoint next = corners[(i + 1) % kQuadCorners];
    const RawPoint previous = corners[(i + kQuadCorners - 1) % kQuadCorners];
    if (corners[i] == next || corners[i] == previous) return 0;
    deviation += std::abs(DegreesAt(corners[i], next, previous) - 90);
  }
  return Truncate(std::max(1.0, kFullScore - deviation * kPenaltyPerCircle / 360));
}

int CoverageOfCorners(const RawImage& image, const RawArray<RawPoint>& corners) {
  if (!IsQuadInside(image, corners)) return 0;
  // The cross product of the diagonals.
  const std::int64_t twiceArea =
      std::int64_t{corners[1].y - corners[3].y} * (corners[0].x - corners[2].x) -
      std::int64_t{corners[1].x - corners[3].x} * (corners[0].y - corners[2].y);
  // The absolute value makes either winding order work. Corners (10, 10), (90, 10), (90, 60), (10,
  // 60) in a 100 by 100 image give 8000 / 2 * 100 / 10000 = 40.
  return static_cast<int>(std::abs(twiceArea) / 2 * kFullScore / image.PixelCount());
}

int DocumentCoverage(const RawImage& image) {
  return CoverageOfCorners(image, FindDocumentCorners(image));
}

int CaptureSquareness(CaptureImage& capture, const RawImage& photo) {
  return ScoreCapture(capture, photo, SquarenessOfCorners, kTrustedSquareness);
}

int CaptureCoverage(CaptureImage& capture, const RawImage& photo) {
  return ScoreCapture(capture, photo, CoverageOfCorners, kTrustedCoverage);
}

void GetScaledCorners(const CaptureImage& capture, RawArray<RawPoint>& list) {
  // Only reduced corners need scaling: at scale 5, (30, 40) becomes (150, 200).
  const std::int64_t scale = capture.state == State::kReducedCorners ? capture.scale : 1;
  list.Clear();
  for (const RawPoint corner : capture.corners) {
    list.Push({Saturate(corner.x * scale), Saturate(corner.y * scale)});
  }
}

// One capture serves all tests, so the corners are sought at most once per size. Scores of 80 and
// 50 with weights 3 and 1 give 290 / 4 = 72, rounded down.
int WeightedQuality(const RawImage& photo, const RawArray<int>& tests,
                    const RawArray<int>& weights) {
  if (tests.size() != weights.size()) return kFullScore;

  CaptureImage capture;
  std::int64_t weightedSum = 0;
  std::int64_t weightSum = 0;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    if (!IsInRange(weights[i], 1, kMaxWeight)) continue;
    if (const auto score = RunTest(tests[i], capture, photo)) {
      weightedSum += *score * weights[i];
      weightSum += weights[i];
    }
  }
  return weightSum == 0 ? kFullScore : static_cast<int>(weightedSum / weightSum);
}

int CheckQuality(const RawImage& photo, const RawArray<int>& tests, const RawArray<int>& minimums,
                 RawArray<RawPoint>& corners) {
  corners.Clear();
  if (tests.size() != minimums.size()) return kNoTestFailed;

  CaptureImage capture;
  int failed = kNoTestFailed;
  // Stops at the first failure, so `corners` stays empty if no corner test has run by then.
  for (int i = 0; i < std::ssize(tests) && failed == kNoTestFailed; ++i) {
    if (RunTest(tests[i], capture, photo).value_or(kFullScore) < minimums[i]) failed = i;
  }
  GetScaledCorners(capture, corners);
  return failed;
}

}  // namespace TavIpLib::Photo
