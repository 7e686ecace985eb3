// Dilation and speck removal both ask how many pixels of a square are set; running counts answer
// that at the same cost for every size. The distance transform passes distances on from neighbour
// to neighbour, once from the top left and once from the bottom right.
#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include <tavip/photo/morphology.h>
#include <tavip/photo/tone.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib::Photo {
namespace {

constexpr int kMinSpeckWindow = 3;
// Still dark for the counts of later pixels, but white after the final threshold.
constexpr std::uint8_t kSpeckMark = 224;
constexpr int kMidGrey = 128;

// Calls visit(x, y, count) for every pixel in order, with the number of pixels other than `ground`
// in the square around it, clipped to the image. `visit` may change the image as long as no pixel
// becomes or stops being `ground`.
template <typename Visit>
void ForEachBoxCount(const RawImage& image, int radius, std::uint8_t ground, Visit visit) {
  const int width = image.Width();
  const int height = image.Height();
  radius = Clamp(radius, 0, image.LargerSide());
  std::vector<int> columns(width);
  std::vector<int> before(width + 1);
  const auto addRow = [&](int y, int sign) {
    const std::uint8_t* row = image.CheckedRow(y);
    if (!row) return;
    for (int x = 0; x < width; ++x) columns[x] += row[x] != ground ? sign : 0;
  };

  for (int y = 0; y < radius; ++y) addRow(y, 1);
  for (int y = 0; y < height; ++y) {
    addRow(y + radius, 1);
    addRow(y - radius - 1, -1);
    std::partial_sum(columns.begin(), columns.end(), before.begin() + 1);
    for (int x = 0; x < width; ++x) {
      visit(x, y, before[std::min(x + radius + 1, width)] - before[std::max(x - radius, 0)]);
    }
  }
}

// Distances are in tenths of a pixel.
using Distance = std::uint16_t;
constexpr int kStraightStep = 10;
constexpr int kDiagonalStep = 14;
constexpr int kKnightStep = 22;
constexpr int kUnreachable = std::numeric_limits<Distance>::max();
// How far a step reaches. Rows are padded by this many unreachable columns at either end.
constexpr int kReach = 2;

// Derives a row from the two above it and from the left. Unless `keepShorter`, what the row held
// before is only used to tell the black pixels.
TAVIP_HOT_LOOP void SweepRow(const Distance* twoAbove, const Distance* above,
                             Distance* __restrict row, int width, bool keepShorter) {
  for (int x = kReach; x < width; ++x) {
    const int diagonal = std::min(above[x - 1], above[x + 1]);
    const int knight =
        std::min(std::min(twoAbove[x - 1], twoAbove[x + 1]), std::min(above[x - 2], above[x + 2]));
    const int own = (keepShorter | (row[x] == 0)) ? row[x] : kUnreachable;
    row[x] = std::min(std::min(own, above[x] + kStraightStep),
                      std::min(diagonal + kDiagonalStep, knight + kKnightStep));
  }
  for (int x = kReach; x < width; ++x) row[x] = std::min<int>(row[x], row[x - 1] + kStraightStep);
}

}  // namespace

void DilateBox(RawImage& image, int radius) {
  ApplyGlobalThreshold(image, kAutomaticThreshold);
  if (image.IsColour()) return;

  RawImage result(image.Width(), image.Height(), kGrey);
  std::uint8_t* out = result.Row(0);
  ForEachBoxCount(image, radius, kBlack,
                  [&](int, int, int count) { *out++ = count > 0 ? kWhite : kBlack; });
  image.MoveFrom(result);
}

void RemoveSpecks(RawImage& image, int window, int maxDark) {
  if (!IsWithinLimits(image) || !image.IsBilevel()) return;

  const int half = std::max(window, kMinSpeckWindow) / 2;
  ForEachBoxCount(image, half, kWhite, [&](int x, int y, int dark) {
    std::uint8_t& level = image.Row(y)[x];
    if (level == kBlack && dark <= maxDark && IsInRange(x, half, image.Width() - half - 1) &&
        IsInRange(y, half, image.Height() - half - 1)) {
      level = kSpeckMark;
    }
  });
  image.SetBilevel(false);
  ApplyGlobalThreshold(image, kMidGrey);
}

void ChamferDistance(RawImage& image) {
  if (image.IsColour() || image.IsEmpty()) return;

  const int width = image.Width();
  const int height = image.Height();
  const std::size_t pitch = static_cast<std::size_t>(width) + 2 * kReach;
  std::vector<Distance> distances(pitch * height, kUnreachable);
  const auto row = [&](int y) { return &distances[y * pitch + kReach]; };

  const auto far = static_cast<Distance>(2 * std::min(image.LargerSide(), kUnreachable / 2));
  for (int y = 0; y < height; ++y) {
    std::transform(image.Row(y), image.Row(y + 1), row(y),
                   [far](std::uint8_t level) { return level == kBlack ? 0 : far; });
  }
  // The way back is the same sweep over the picture turned upside down.
  for (const bool wayBack : {false, true}) {
    for (int y = kReach; y < height; ++y) SweepRow(row(y - 2), row(y - 1), row(y), width, wayBack);
    std::ranges::reverse(distances);
  }
  for (int y = 0; y < height; ++y) {
    std::transform(row(y), row(y) + width, image.Row(y), [](int tenths) {
      return std::min<int>((tenths + kStraightStep / 2) / kStraightStep, kWhite);
    });
  }
  image.SetBilevel(false);
}

}  // namespace TavIpLib::Photo
