// The transform from the unit square onto a quadrilateral has a short closed form; its adjugate
// goes the other way, and stretching that to the picture's size gives the one wanted.
#include <algorithm>
#include <cmath>
#include <optional>

#include <tavip/photo/homography.h>
#include <tavip/photo/pixel_access.h>

namespace TavIpLib::Photo {
namespace {

// What the largest of X, Y and Z is scaled to at the far corner, for precision as an integer.
constexpr double kFullScale = 1 << 30;
// Source positions have eight fractional bits.
constexpr int kFractionBits = 8;
constexpr int kOnePixel = 1 << kFractionBits;

// Scaled so that whole corners give whole coefficients, and degenerate ones exact zeros.
std::optional<Homography> UnitSquareToQuad(const RawArray<RawPoint>& corners) {
  const auto coordinates = [&](int RawPoint::*axis) {
    std::array<double, kQuadCorners> values;
    std::ranges::transform(corners, values.begin(), axis);
    return values;
  };
  const auto [x0, x1, x2, x3] = coordinates(&RawPoint::x);
  const auto [y0, y1, y2, y3] = coordinates(&RawPoint::y);

  const double twistX = x0 - x1 - x2 + x3;
  const double twistY = y0 - y1 - y2 + y3;
  const double w = (x1 - x3) * (y2 - y3) - (x2 - x3) * (y1 - y3);
  const double g = twistX * (y2 - y3) - twistY * (x2 - x3);
  const double h = twistY * (x1 - x3) - twistX * (y1 - y3);
  // Z at the four corners; each is 0 when three of them lie on one line.
  if (w == 0 || w + g == 0 || w + h == 0 || w + g + h == 0) return std::nullopt;
  return Homography{(w + g) * x1 - w * x0,
                    (w + h) * x2 - w * x0,
                    w * x0,  //
                    (w + g) * y1 - w * y0,
                    (w + h) * y2 - w * y0,
                    w * y0,  //
                    g,
                    h,
                    w};
}

// The inverse up to a factor, which a projective transform does not depend on.
Homography Adjugate(const Homography& m) {
  const auto at = [&](int row, int column) { return m[row % 3 * 3 + column % 3]; };
  Homography result;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      result[column * 3 + row] = at(row + 1, column + 1) * at(row + 2, column + 2) -
                                 at(row + 1, column + 2) * at(row + 2, column + 1);
    }
  }
  return result;
}

// One row of the matrix, in integers.
struct LinearForm {
  LinearForm(const Homography& h, int row)
      : perColumn(Truncate(h[3 * row])),
        perRow(Truncate(h[3 * row + 1])),
        constant(Truncate(h[3 * row + 2])) {}

  std::int64_t At(int x, int y) const { return perColumn * x + perRow * y + constant; }

  std::int64_t perColumn;
  std::int64_t perRow;
  std::int64_t constant;
};

// The two neighbouring rows or columns to blend, and the share of the second.
struct Blend {
  int first;
  int second;
  int fraction;
};

Blend Locate(std::int64_t position, int extent) {
  const std::int64_t whole = position >> kFractionBits;
  if (whole <= 0) return {0, 0, 0};
  if (whole >= extent - 1) return {extent - 1, extent - 1, 0};
  const int first = static_cast<int>(whole);
  return {first, first + 1, static_cast<int>(position % kOnePixel)};
}

// The result has eight more fractional bits than its inputs.
int Interpolate(int from, int to, int fraction) {
  return from * kOnePixel + (to - from) * fraction;
}

void SamplePixel(const RawImage& image, Blend column, Blend row, int channels, std::uint8_t* out) {
  const std::uint8_t* top = image.Row(row.first);
  const std::uint8_t* bottom = image.Row(row.second);
  for (int c = 0; c < channels; ++c) {
    const auto down = [&](int x) {
      return Interpolate(top[x * channels + c], bottom[x * channels + c], row.fraction);
    };
    const int level = Interpolate(down(column.first), down(column.second), column.fraction);
    out[c] = static_cast<std::uint8_t>(level >> (2 * kFractionBits));
  }
}

}  // namespace

bool ComputeHomography(const RawImage& image, const RawArray<RawPoint>& corners,
                       Homography& homography) {
  if (corners.size() != kQuadCorners) return false;
  if (corners[1].x == corners[0].x || corners[2].x == corners[0].x) return false;
  const auto toQuad = UnitSquareToQuad(corners);
  if (!toQuad) return false;

  Homography h = Adjugate(*toQuad);
  const double last = h.back();
  if (last == 0) return false;

  const double width = image.Width();
  const double height = image.Height();
  const std::array<double, 3> stretch = {width, height, 1};
  double magnitude = 0;
  for (int row = 0; row < 3; ++row) {
    const auto form = std::span(h).subspan(3 * row, 3);
    for (double& coefficient : form) coefficient = coefficient * stretch[row] / last;
    magnitude = std::max(magnitude, std::abs(form[0] * width + form[1] * height + form[2]));
  }
  if (magnitude == 0) return false;

  for (double& coefficient : h) coefficient *= kFullScale / magnitude;
  homography = h;
  return true;
}

void WarpHomography(RawImage& image, const Homography& homography) {
  const int width = image.Width();
  const int height = image.Height();
  const LinearForm sourceX(homography, 0);
  const LinearForm sourceY(homography, 1);
  const LinearForm depth(homography, 2);
  // Z is linear, so it is lowest in a corner.
  if (std::min({depth.At(0, 0), depth.At(width - 1, 0), depth.At(0, height - 1),
                depth.At(width - 1, height - 1)}) < kOnePixel) {
    return;
  }

  RawImage result(width, height, image.Channels());
  WithPixelSize(image.Channels(), [&](auto size) {
    std::uint8_t* out = result.Row(0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x, out += size) {
        const std::int64_t divisor = depth.At(x, y) / kOnePixel;
        SamplePixel(image, Locate(sourceX.At(x, y) / divisor, width),
                    Locate(sourceY.At(x, y) / divisor, height), size, out);
      }
    }
  });
  image.MoveFrom(result);
}

}  // namespace TavIpLib::Photo
