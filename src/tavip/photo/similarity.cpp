// Blurred thumbnails are compared by their normalised cross-correlation, which ignores brightness
// and contrast: only the pattern of light and dark counts.
#include <algorithm>

#include <tavip/photo/blur.h>
#include <tavip/photo/resize.h>
#include <tavip/photo/similarity.h>
#include <tavip/photo/statistics.h>

namespace TavIpLib::Photo {
namespace {

constexpr int kThumbnailSide = 100;

RawImage Thumbnail(const RawImage& image, int factor) {
  RawImage thumbnail;
  Reduce(image, factor, thumbnail);
  Blur5x5(thumbnail);
  return thumbnail;
}

// `a` is at least as large as `b`; what lies beyond `b` has no partner and adds nothing.
double Correlation(const RawImage& a, const RawImage& b) {
  const Statistics ofA = ImageMeanAndDeviation(a);
  const Statistics ofB = ImageMeanAndDeviation(b);
  if (ofA.deviation == 0 || ofB.deviation == 0) return 0;

  double sum = 0;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) sum += (b.Row(y)[x] - ofB.mean) * (a.Row(y)[x] - ofA.mean);
  }
  return sum / (a.PixelCount() * ofA.deviation * ofB.deviation);
}

double SimilarityToThumbnail(const RawImage& image, const RawImage& thumbnail) {
  if (thumbnail.IsEmpty() || thumbnail.IsColour()) return 0;
  const int factor = image.Height() / thumbnail.Height();
  if (factor == 0 || image.Width() / thumbnail.Width() < factor) return 0;
  return Correlation(Thumbnail(image, factor), thumbnail);
}

}  // namespace

double Similarity(const RawImage& a, const RawImage& b) {
  if (!IsWithinLimits(a)) return 0;
  if (a.Width() != b.Width() || a.Height() != b.Height()) return SimilarityToThumbnail(a, b);
  return SimilarityToThumbnail(a, Thumbnail(b, std::max(b.LargerSide() / kThumbnailSide, 1)));
}

}  // namespace TavIpLib::Photo
