// Print darkens whole rows and columns. A line counts as content once a share of its pixels is
// dark, which passes over a stray speck in the margin.
#include <algorithm>
#include <utility>
#include <vector>

#include <tavip/photo/adaptive_binarise.h>
#include <tavip/photo/content_crop.h>

namespace TavIpLib::Photo {
namespace {

constexpr double kDefaultDensity = 0.01;
constexpr double kDefaultMargin = 0.02;
constexpr double kUseDefault = -1;
// How much darker than its surroundings print is, at least.
constexpr int kInkOffset = 29;

// The start and end of the content along one axis, from the dark pixels in each line across it.
std::pair<int, int> ContentRange(const std::vector<int>& darkCounts, int lineLength, double density,
                                 double margin) {
  const int extent = static_cast<int>(darkCounts.size());
  const auto isContent = [least = Truncate(lineLength * density)](int n) { return n >= least; };
  const auto first = std::ranges::find_if(darkCounts, isContent);
  if (first == darkCounts.end()) return {extent, 0};

  const auto last = std::find_if(darkCounts.rbegin(), darkCounts.rend(), isContent);
  const int pad = Truncate(extent * margin);
  return {std::max(Saturate(first - darkCounts.begin() - pad), 0),
          std::min(Saturate(darkCounts.rend() - last + pad), extent)};
}

ContentBox BoxOfBilevel(const RawImage& image, double density, double margin) {
  const int width = image.Width();
  std::vector<int> inColumn(width);
  std::vector<int> inRow(image.Height());
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.Row(y);
    for (int x = 0; x < width; ++x) inColumn[x] += row[x] != kWhite;
    inRow[y] = width - static_cast<int>(std::count(row, row + width, kWhite));
  }
  const auto [left, right] = ContentRange(inColumn, image.Height(), density, margin);
  const auto [top, bottom] = ContentRange(inRow, width, density, margin);
  return {left, top, right, bottom};
}

void CropToBox(RawImage& image, const ContentBox& box) {
  if (!box.IsEmpty()) image.ShrinkTo(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

}  // namespace

ContentBox FindContentBox(const RawImage& image, double density, double margin) {
  if (!IsWithinLimits(image)) return {};
  if (!(density > 0 && density <= 1)) density = kDefaultDensity;
  if (!IsInRange(margin, 0.0, 1.0)) margin = kDefaultMargin;
  if (image.IsBilevel()) return BoxOfBilevel(image, density, margin);

  RawImage copy = image.GreyCopy();
  AdaptiveBinarise(copy, kInkOffset, /*window=*/0, /*markAmbiguous=*/false);
  return BoxOfBilevel(copy, density, margin);
}

void CropToRect(RawImage& image, int x1, int y1, int x2, int y2, double density, double margin) {
  if (!IsWithinLimits(image)) return;
  const ContentBox given{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  const bool inside = given.left >= 0 && given.top >= 0 && given.right <= image.Width() &&
                      given.bottom <= image.Height();
  CropToBox(image, inside ? given : FindContentBox(image, density, margin));
}

void CropRect(RawImage& image, int x1, int y1, int x2, int y2) {
  CropToRect(image, x1, y1, x2, y2, kUseDefault, /*margin=*/0);
}

void CropToContent(RawImage& image, double density, double margin) {
  CropToBox(image, FindContentBox(image, density, margin));
}

}  // namespace TavIpLib::Photo
