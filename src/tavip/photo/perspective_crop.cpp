// Pixel (u, v) of a W by H result comes from the bilinear blend of the four corners. Each source
// coordinate is a fraction over W * H whose numerator grows evenly along a row. Doubles hold such
// numerators exactly and their quotients round to the right whole number, and they vectorise.
#include <algorithm>
#include <cmath>
#include <vector>

#include <tavip/photo/perspective_crop.h>
#include <tavip/photo/pixel_access.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib::Photo {
namespace {

// Nearly parallel borders meet far outside the picture; no real sheet is that large.
constexpr double kMaxSideInDiagonals = 2;

// One coordinate of the source positions along a row: pixel u lies at
// start + (remainder + u * step) / denominator, with the quotient rounded toward zero.
struct RowPath {
  double start;
  double remainder;
  double step;
  double denominator;
};

RowPath PathOfRow(const RawArray<RawPoint>& corners, int RawPoint::*axis,
                  const RawImage& destination, int v) {
  const auto corner = [&](int i) -> std::int64_t { return corners[i].*axis; };
  const std::int64_t area = destination.PixelCount();
  const std::int64_t descent = (corner(3) - corner(0)) * v * destination.Width();
  const std::int64_t wholeDescent = descent / area;
  const auto topEdge = static_cast<double>(corner(1) - corner(0));
  const auto twist = static_cast<double>(corner(2) - corner(1) - corner(3) + corner(0));
  return {.start = static_cast<double>(corner(0) + wholeDescent),
          .remainder = static_cast<double>(descent % area),
          .step = topEdge * destination.Height() + v * twist,
          .denominator = static_cast<double>(area)};
}

// Adds the path's share to each source offset. The source has `extent` pixels along this axis,
// `pitch` bytes apart.
TAVIP_HOT_LOOP void AddOffsets(RowPath path, int extent, int pitch,
                               std::span<std::ptrdiff_t> offsets) {
  const int count = static_cast<int>(offsets.size());
  for (int u = 0; u < count; ++u) {
    const double way = (path.remainder + u * path.step) / path.denominator;
    const double position = Clamp(path.start + std::trunc(way), 0.0, extent - 1.0);
    offsets[u] += std::ptrdiff_t{static_cast<int>(position)} * pitch;
  }
}

}  // namespace

QuadSize SizeOfQuad(const RawArray<RawPoint>& corners) {
  if (corners.size() != kQuadCorners) return {};
  const auto edgeMiddle = [&](int from, int to) { return Midpoint(corners[from], corners[to]); };
  return {.width = SegmentLength({edgeMiddle(3, 0), edgeMiddle(2, 1)}),
          .height = SegmentLength({edgeMiddle(1, 0), edgeMiddle(3, 2)})};
}

void PerspectiveCrop(RawImage& image, const RawArray<RawPoint>& corners) {
  if (!IsWithinLimits(image)) return;

  const auto [width, height] = SizeOfQuad(corners);
  const double longest = kMaxSideInDiagonals * std::hypot(image.Width(), image.Height());
  if (std::min(width, height) == 0 || std::max(width, height) > longest) return;

  RawImage result(width, height, image.Channels());
  WarpQuadToRect(result, corners, image);
  image.MoveFrom(result);
}

void WarpQuadToRect(RawImage& destination, const RawArray<RawPoint>& corners,
                    const RawImage& source) {
  if (destination.IsEmpty() || source.IsEmpty() || corners.size() != kQuadCorners ||
      destination.Channels() != source.Channels()) {
    return;
  }

  std::vector<std::ptrdiff_t> offsets(destination.Width());
  for (int v = 0; v < destination.Height(); ++v) {
    std::ranges::fill(offsets, 0);
    AddOffsets(PathOfRow(corners, &RawPoint::x, destination, v), source.Width(), source.Channels(),
               offsets);
    AddOffsets(PathOfRow(corners, &RawPoint::y, destination, v), source.Height(), source.Stride(),
               offsets);
    GatherPixels(source.Row(0), offsets, source.Channels(), destination.Row(v));
  }
  destination.SetBilevel(false);
}

}  // namespace TavIpLib::Photo
