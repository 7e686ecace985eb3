#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <tavip/photo/drawing.h>
#include <tavip/photo/pixel_access.h>

namespace TavIpLib::Photo {
namespace {

// The product of two differences of ints can exceed 64 bits.
using WideProduct = __int128;

struct Pen {
  std::uint32_t colour;
  std::int64_t radius;
};

// The first and last position in [0, extent) that is at most `radius` from `centre`.
std::pair<int, int> Reach(std::int64_t centre, std::int64_t radius, int extent) {
  return {Saturate(std::max<std::int64_t>(centre - radius, 0)),
          Saturate(std::min<std::int64_t>(centre + radius, extent - 1))};
}

void Dab(RawImage& image, std::int64_t centreX, std::int64_t centreY, const Pen& pen) {
  const auto [left, right] = Reach(centreX, pen.radius, image.Width());
  const auto [top, bottom] = Reach(centreY, pen.radius, image.Height());
  for (int y = top; y <= bottom; ++y) {
    const std::int64_t room = pen.radius * pen.radius - (y - centreY) * (y - centreY);
    for (int x = left; x <= right; ++x) {
      if ((x - centreX) * (x - centreX) > room) continue;
      if (image.IsColour()) {
        StoreRgb(image.Pixel(x, y), pen.colour);
      } else {
        *image.Pixel(x, y) = static_cast<std::uint8_t>(pen.colour);
      }
    }
  }
}

}  // namespace

void Paste(RawImage& destination, const RawImage& source, int x, int y) {
  if (source.IsEmpty() || source.Channels() > destination.Channels() ||
      !IsInRange(x, 0, destination.Width() - source.Width()) ||
      !IsInRange(y, 0, destination.Height() - source.Height())) {
    return;
  }
  for (int row = 0; row < source.Height(); ++row) {
    if (source.Channels() == destination.Channels()) {
      std::memmove(destination.Pixel(x, y + row), source.Row(row), source.Stride());
      continue;
    }
    for (int column = 0; column < source.Width(); ++column) {
      std::copy_n(source.Pixel(column, row), source.Channels(),
                  destination.Pixel(x + column, y + row));
    }
  }
  if (!source.IsBilevel()) destination.SetBilevel(false);
}

void DrawLine(RawImage& image, const RawSegment& segment, std::uint32_t colour, int thickness) {
  const auto level = static_cast<std::uint8_t>(colour);
  if (level != kBlack && level != kWhite) image.SetBilevel(false);
  if (segment.a == segment.b) return;

  // The walk takes one step per pixel along the axis on which the line is longer.
  RawPoint start = segment.a;
  RawPoint end = segment.b;
  const auto travel = [&](int RawPoint::*axis) { return std::int64_t{end.*axis} - start.*axis; };
  const bool steep = std::abs(travel(&RawPoint::x)) <= std::abs(travel(&RawPoint::y));
  const auto along = steep ? &RawPoint::y : &RawPoint::x;
  const auto across = steep ? &RawPoint::x : &RawPoint::y;
  if (travel(along) < 0) std::swap(start, end);

  const Pen pen{colour, thickness > 1 ? thickness : 0};
  const std::int64_t run = travel(along);
  const WideProduct rise = travel(across);
  const int extent = steep ? image.Height() : image.Width();
  const std::int64_t last = std::min<std::int64_t>(end.*along, extent - 1 + pen.radius);
  for (std::int64_t at = std::max<std::int64_t>(start.*along, -pen.radius); at <= last; ++at) {
    const auto aside =
        static_cast<std::int64_t>(start.*across + (run / 2 + rise * (at - start.*along)) / run);
    Dab(image, steep ? aside : at, steep ? at : aside, pen);
  }
}

}  // namespace TavIpLib::Photo
