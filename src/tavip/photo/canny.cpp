// An edge lies where the Sobel gradient is steeper than just before and after along its own
// direction. Steep peaks are certain; faint ones count only when they continue a certain edge,
// which closes gaps without admitting noise.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include <tavip/photo/canny.h>
#include <tavip/photo/pixel_access.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib::Photo {
namespace {

constexpr int kMaxMagnitude = 2040;
constexpr double kLowPerSide = 0.01;
constexpr double kHighPerSide = kLowPerSide * 3.0;
constexpr int kHighFloor = 8;

// 12 / 29 is the tangent of 22.5 degrees, halfway between an axis and a diagonal.
constexpr int kSectorRise = 12;
constexpr int kSectorRun = 29;

std::uint8_t DirectionClass(int gx, int gy) {
  const bool vertical = kSectorRun * std::abs(gx) < kSectorRise * std::abs(gy);
  const bool horizontal = kSectorRun * std::abs(gy) < kSectorRise * std::abs(gx);
  const std::uint8_t diagonal = (gx > 0) == (gy > 0) ? kGradientFalling : kGradientRising;
  return vertical ? kGradientVertical : horizontal ? kGradientHorizontal : diagonal;
}

// The first and last pixel get no direction: they never become edges, and only their magnitudes
// are compared.
TAVIP_HOT_LOOP void SobelRow(const std::uint8_t* above, const std::uint8_t* row,
                             const std::uint8_t* below, int width,
                             std::uint16_t* __restrict magnitude,
                             std::uint8_t* __restrict classes) {
  const auto column = [&](int x) { return above[x] + 2 * row[x] + below[x]; };
  const auto rise = [&](int x) { return below[x] - above[x]; };
  for (int x = 1; x < width - 1; ++x) {
    const int gx = column(x + 1) - column(x - 1);
    const int gy = rise(x - 1) + 2 * rise(x) + rise(x + 1);
    magnitude[x] = std::abs(gx) + std::abs(gy);
    classes[x] = DirectionClass(gx, gy);
  }
  const auto atEnd = [&](int x, int inner) {
    return column(inner) + std::abs(2 * (rise(x) + rise(inner)));
  };
  magnitude[0] = atEnd(0, 1);
  magnitude[width - 1] = atEnd(width - 1, width - 2);
}

// Of two equal neighbours along an axis the first is the peak; along a diagonal neither is.
bool IsPeak(const std::uint16_t* magnitude, std::uint8_t direction, std::ptrdiff_t stride) {
  const std::array<std::ptrdiff_t, 4> offsets = {1, stride + 1, stride, stride - 1};
  const std::ptrdiff_t offset = offsets[direction % offsets.size()];
  const bool diagonal = direction == kGradientFalling || direction == kGradientRising;
  return (magnitude[-offset] < *magnitude) & (magnitude[offset] + diagonal <= *magnitude);
}

bool TouchesStrongEdge(const RawImage& classes, int x, int y) {
  for (int row = y - 1; row <= y + 1; ++row) {
    if (std::count(classes.Pixel(x - 1, row), classes.Pixel(x + 2, row), kEdgeStrong)) return true;
  }
  return false;
}

struct Run {
  int y;
  int first;
  int last;
};

Run PromoteRun(RawImage& classes, int x, int y, int width) {
  std::uint8_t* row = classes.Row(y);
  Run run{y, x, x};
  while (run.first > 0 && row[run.first - 1] == kEdgeWeak) --run.first;
  while (run.last < width - 1 && row[run.last + 1] == kEdgeWeak) ++run.last;
  std::fill(row + run.first, row + run.last + 1, kEdgeStrong);
  return run;
}

}  // namespace

void CannyEdges(RawImage& image) {
  image.ToGrey();
  if (image.IsColour()) return;

  const int width = image.Width();
  const int height = image.Height();
  if (width <= 2 || height <= 2) {
    std::ranges::fill(image.Bytes(), kBlack);  // Nothing but rims, where there are no edges.
  } else {
    // Each row is replaced by its classes once its gradients are taken, which saves a second
    // image; the gradients of the next row still see it as it was. Rows beyond the picture are
    // mirrored.
    std::vector<std::uint16_t> magnitude(image.PixelCount());
    RewriteRows<1>(image, [&](int y, RowWindow<1> rows) {
      const std::uint8_t* above = y == 0 ? rows[2] : rows[0];
      const std::uint8_t* below = y == height - 1 ? rows[0] : rows[2];
      SobelRow(above, rows[1], below, width, &magnitude[image.RowOffset(y)], image.Row(y));
    });
    SuppressNonMaxima(image, magnitude);
    PromoteWeakEdges(image);
  }
  for (std::uint8_t& level : image.Bytes()) level = level == kEdgeStrong ? kWhite : kBlack;
  image.SetBilevel(false);
}

void SuppressNonMaxima(RawImage& classes, std::span<const std::uint16_t> magnitude) {
  if (classes.IsEmpty() || magnitude.size() < classes.Bytes().size()) return;
  const int width = classes.Width();
  const int height = classes.Height();
  const int low = std::min(Truncate(kLowPerSide * classes.LargerSide()), kMaxMagnitude);
  const int high = std::max(Truncate(kHighPerSide * classes.LargerSide()), kHighFloor) + 1;

  for (int y = 1; y < height - 1; ++y) {
    std::uint8_t* row = classes.Row(y);
    const std::uint16_t* strength = &magnitude[classes.RowOffset(y)];
    for (int x = 1; x < width - 1; ++x) {
      const bool kept = strength[x] >= low && IsPeak(strength + x, row[x], width);
      row[x] = !kept ? kEdgeNone : strength[x] >= high ? kEdgeStrong : kEdgeWeak;
    }
    row[0] = row[width - 1] = kEdgeNone;
  }
  std::fill_n(classes.Row(0), width, kEdgeNone);
  std::fill_n(classes.Row(height - 1), width, kEdgeNone);
}

void PromoteWeakEdges(RawImage& classes) {
  const int width = classes.Width();
  const int height = classes.Height();
  for (int y = 1; y < height - 1; ++y) {
    const std::uint8_t* row = classes.Row(y);
    for (int x = 1; x < width - 1; ++x) {
      if (row[x] == kEdgeWeak && TouchesStrongEdge(classes, x, y)) {
        x = FillWeakRun(classes, x, y, width, height);
      }
    }
  }
}

int FillWeakRun(RawImage& classes, int x, int y, int width, int height) {
  const Run seed = PromoteRun(classes, x, y, width);
  std::vector<Run> pending = {seed};
  while (!pending.empty()) {
    const Run run = pending.back();
    pending.pop_back();
    for (const int row : {run.y - 1, run.y + 1}) {
      if (row < 0 || row >= height) continue;
      const int last = std::min(run.last + 1, width - 1);
      for (int column = std::max(run.first - 1, 0); column <= last; ++column) {
        if (classes.Row(row)[column] != kEdgeWeak) continue;
        pending.push_back(PromoteRun(classes, column, row, width));
      }
    }
  }
  return seed.last;
}

}  // namespace TavIpLib::Photo
