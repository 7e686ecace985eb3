// Source positions are whole pixels plus remainders over the new size, all in integers, so the
// resampling never drifts and needs one division per byte at most.
#include <algorithm>
#include <optional>
#include <vector>

#include <tavip/photo/pixel_access.h>
#include <tavip/photo/resize.h>

namespace TavIpLib::Photo {
namespace {

struct Size {
  int width;
  int height;
};

// Divides by a side of the image, so callers check the limits first. A 400 by 300 image with width
// 200 and height 0 gets height 300 * 200 / 400 = 150. The result is rounded down and can be 0 for
// a long, narrow image.
std::optional<Size> CompleteSize(const RawImage& image, std::int64_t width, std::int64_t height) {
  if (width <= 0 && height <= 0) return std::nullopt;
  if (height <= 0) {
    height = image.Height() * width / image.Width();
  } else if (width <= 0) {
    width = image.Width() * height / image.Height();
  }
  return Size{Saturate(width), Saturate(height)};
}

// When enlarging, the last few positions round up to the pixel after the last.
int NearestSource(std::int64_t index, std::int64_t extent, std::int64_t newExtent) {
  // Rounds index * extent / newExtent to the nearest whole number, halves upward. From 4 pixels to
  // 8, index 1 gives 16 / 16 = 1, and index 7 gives 64 / 16 = 4, which is cut to 3.
  return static_cast<int>(std::min((newExtent + 2 * index * extent) / (2 * newExtent), extent - 1));
}

// Two neighbouring source rows or columns; the second weighs `fraction` out of the new extent.
struct SourcePair {
  SourcePair(std::int64_t position, std::int64_t weight, int extent)
      : first(std::min(Saturate(position), extent - 1)),
        second(std::min(first + 1, extent - 1)),
        fraction(weight) {}

  // The constructor computes `second` from `first`, so `first` must stay declared before it. On
  // the last pixel both are equal, and the blend is that pixel itself.
  int first;
  int second;
  std::int64_t fraction;
};

SourcePair SourceRows(std::int64_t row, int height, int newHeight) {
  // A single row would make the divisor below 0. It is taken from source row 1, or from row 0 if
  // there is no other.
  if (newHeight == 1) return {1, 0, height};
  const std::int64_t position = row * (height - 1);
  return {position / (newHeight - 1), position % (newHeight - 1), height};
}

// Unlike a row, a column moves on only once its fraction has passed a whole pixel.
SourcePair SourceColumns(std::int64_t column, int width, int newWidth) {
  // Also covers a new width of 1, for which `steps` is 0.
  if (column == 0) return {0, 0, width};
  const int steps = newWidth - 1;
  const std::int64_t remainder = column * ((width - 1) % steps);
  // Subtracting 1 delays the carry. From 100 columns to 199, column 2 has remainder 198 over 198
  // steps: nothing is carried, and it stays at pixel 0 with fraction 198. The lower bound of 0
  // matters for a new width of 2, where -1 / 1 would carry backwards.
  const std::int64_t carried = std::max<std::int64_t>(remainder - 1, 0) / steps;
  return {column * ((width - 1) / steps) + carried, remainder - carried * steps, width};
}

void Interpolate(const RawImage& image, RawImage& result) {
  const std::int64_t width = result.Width();
  const std::int64_t height = result.Height();
  const int channels = image.Channels();
  std::vector<SourcePair> columns;
  for (int x = 0; x < width; ++x)
    columns.push_back(SourceColumns(x, image.Width(), result.Width()));

  std::uint8_t* out = result.Row(0);
  for (int y = 0; y < height; ++y) {
    const SourcePair rows = SourceRows(y, image.Height(), result.Height());
    const std::uint8_t* top = image.Row(rows.first);
    const std::uint8_t* bottom = image.Row(rows.second);
    const auto down = [&](int at) {
      return top[at] * (height - rows.fraction) + bottom[at] * rows.fraction;
    };
    for (const SourcePair& pair : columns) {
      for (int c = 0; c < channels; ++c) {
        // The weights across add up to `width` and those down to `height`, so one division at the
        // end scales both. With no downward fraction, levels 10 and 20 at fraction 99 of 199 give
        // 2980 / 199, rounded down to 14.
        const std::int64_t sum = (width - pair.fraction) * down(pair.first * channels + c) +
                                 pair.fraction * down(pair.second * channels + c);
        *out++ = static_cast<std::uint8_t>(sum / (width * height));
      }
    }
  }
}

}  // namespace

void Resize(const RawImage& image, int newWidth, int newHeight, RawImage& out) {
  if (!IsWithinLimits(image)) return;
  const auto size = CompleteSize(image, newWidth, newHeight);
  if (!size) return;

  // Create empties `out` before any source pixel is read, so `out` must not be `image` itself.
  out.Create(size->width, size->height, image.Channels());
  std::vector<std::ptrdiff_t> offsets(out.Width());
  for (int x = 0; x < out.Width(); ++x) {
    offsets[x] = image.PixelOffset(NearestSource(x, image.Width(), out.Width()), 0);
  }
  for (int y = 0; y < out.Height(); ++y) {
    const std::uint8_t* row = image.Row(NearestSource(y, image.Height(), out.Height()));
    GatherPixels(row, offsets, image.Channels(), out.Row(y));
  }
}

void ResizeBilinear(RawImage& image, int newWidth, int newHeight) {
  if (!IsWithinLimits(image)) return;
  if (image.HasAlpha()) image.ToColour(false);
  const auto size = CompleteSize(image, newWidth, newHeight);
  if (!size || size->width == 0 || size->height == 0) return;

  // The source is read until the last pixel is done, so the result gets a block of its own and
  // replaces the image only afterwards.
  RawImage result(size->width, size->height, image.Channels());
  Interpolate(image, result);
  image.MoveFrom(result);
}

void Reduce(const RawImage& image, int factor, RawImage& out) {
  if (!IsWithinLimits(image) || !IsInRange(factor, 1, std::min(image.Width(), image.Height()))) {
    return;
  }
  // Sides are rounded down, so leftover pixels at the right and bottom are not read: 105 columns
  // by a factor of 10 give 10, the last taken from column 90.
  out.Create(image.Width() / factor, image.Height() / factor, kGrey);
  for (int y = 0; y < out.Height(); ++y) {
    std::uint8_t* row = out.Row(y);
    for (int x = 0; x < out.Width(); ++x) {
      const std::uint8_t* pixel = image.Pixel(x * factor, y * factor);
      row[x] = image.IsColour() ? CoarseGrey(pixel) : *pixel;
    }
  }
}

}  // namespace TavIpLib::Photo
