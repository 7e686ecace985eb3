// Pixel (u, v) of a W by H result comes from the bilinear blend of the four corners. Each source
// coordinate is a fraction over W * H that grows evenly along a row, so whole numbers and a
// remainder follow it exactly, with no division per pixel.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <tavip/photo/perspective_crop.h>
#include <tavip/photo/pixel_access.h>

namespace TavIpLib::Photo {
namespace {

// Nearly parallel borders meet far outside the picture; no real sheet is that large.
constexpr double kMaxSideInDiagonals = 2;

// One coordinate, x or y, of the source positions.
class SourceAxis {
 public:
  // `corners` holds that coordinate of each corner. The source has `extent` pixels along the axis,
  // `pitch` bytes apart.
  SourceAxis(std::array<std::int64_t, kQuadCorners> corners, const RawImage& destination,
             int extent, int pitch)
      : m_origin(corners[0]),
        m_denominator(destination.PixelCount()),
        m_rowStep((corners[3] - corners[0]) * destination.Width()),
        m_firstColumnStep((corners[1] - corners[0]) * destination.Height()),
        m_twist(corners[2] - corners[1] - corners[3] + corners[0]),
        m_last(extent - 1),
        m_pitch(pitch) {}

  // Adds this axis's share to the source offset of every pixel of row `v`.
  void AddOffsets(int v, std::span<std::ptrdiff_t> offsets) const {
    const std::int64_t denominator = m_denominator;
    const std::int64_t start = m_origin + v * m_rowStep / denominator;
    const std::int64_t step = m_firstColumnStep + v * m_twist;
    const std::int64_t direction = step < 0 ? -1 : 1;
    const std::int64_t wholeStep = std::abs(step) / denominator;
    const std::int64_t partStep = std::abs(step) % denominator;

    // The way covered is rounded toward the row's start, also while a remainder that points
    // against the direction of travel is still being used up.
    std::int64_t part = direction * (v * m_rowStep % denominator);
    std::int64_t whole = part < 0 ? -1 : 0;
    part -= whole * denominator;
    for (std::ptrdiff_t& offset : offsets) {
      const std::int64_t position = start + direction * std::max<std::int64_t>(whole, 0);
      offset += Clamp<std::int64_t>(position, 0, m_last) * m_pitch;
      part += partStep;
      const bool carry = part >= denominator;
      part -= carry ? denominator : 0;
      whole += wholeStep + carry;
    }
  }

 private:
  std::int64_t m_origin;
  std::int64_t m_denominator;
  std::int64_t m_rowStep;
  std::int64_t m_firstColumnStep;
  std::int64_t m_twist;  // How the column step changes from row to row.
  int m_last;
  int m_pitch;
};

}  // namespace

void PerspectiveCrop(RawImage& image, const RawArray<RawPoint>& corners) {
  if (!IsWithinLimits(image) || corners.size() != kQuadCorners) return;

  const auto edgeMiddle = [&](int from, int to) { return Midpoint(corners[from], corners[to]); };
  const int width = SegmentLength({edgeMiddle(3, 0), edgeMiddle(2, 1)});
  const int height = SegmentLength({edgeMiddle(1, 0), edgeMiddle(3, 2)});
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

  const SourceAxis columns({corners[0].x, corners[1].x, corners[2].x, corners[3].x}, destination,
                           source.Width(), source.Channels());
  const SourceAxis rows({corners[0].y, corners[1].y, corners[2].y, corners[3].y}, destination,
                        source.Height(), source.Stride());
  std::vector<std::ptrdiff_t> offsets(destination.Width());
  for (int v = 0; v < destination.Height(); ++v) {
    std::ranges::fill(offsets, 0);
    columns.AddOffsets(v, offsets);
    rows.AddOffsets(v, offsets);
    GatherPixels(source.Row(0), offsets, source.Channels(), destination.Row(v));
  }
  destination.SetBilevel(false);
}

}  // namespace TavIpLib::Photo
