#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include <tavip/platform/page/dwe.h>
#include <tavip/platform/page/dwe_bitmap.h>
#include <tavip/platform/page/page_dib.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Tavrenna {
namespace {

using TavDWE::DWEDropoutColor;

constexpr int kMaxSampleSize = 7;
constexpr int kMaxColorThreshold = 256;

TAVIP_HOT_LOOP void ReplaceSphere(const std::uint8_t* __restrict source, std::size_t width,
                                  DWEDropoutColor sphere, std::uint8_t* __restrict target) {
  const int radiusSquared = sphere.magnitude * sphere.magnitude;
  for (std::size_t i = 0; i < 3 * width; i += 3) {
    const int blue = source[i] - sphere.blue;
    const int green = source[i + 1] - sphere.green;
    const int red = source[i + 2] - sphere.red;
    const std::uint8_t inside = red * red + green * green + blue * blue <= radiusSquared ? 0xFF : 0;
    target[i] ^= (target[i] ^ sphere.newBlue) & inside;
    target[i + 1] ^= (target[i + 1] ^ sphere.newGreen) & inside;
    target[i + 2] ^= (target[i + 2] ^ sphere.newRed) & inside;
  }
}

TAVIP_HOT_LOOP void AddRow(const std::uint8_t* row, std::size_t count, std::uint16_t* sums) {
  for (std::size_t i = 0; i < count; ++i) sums[i] += row[i];
}

// `sums` holds the samples of a band of `rows` rows, added up column by column.
std::int64_t CountColoredCells(std::span<const std::uint16_t> sums, int rows, int sampleSize,
                               int threshold) {
  std::int64_t colored = 0;
  while (!sums.empty()) {
    const int columns = static_cast<int>(std::min<std::size_t>(sampleSize, sums.size() / 3));
    std::array<int, 3> cell{};
    for (int x = 0; x < columns; ++x) {
      for (int channel = 0; channel < 3; ++channel) cell[channel] += sums[3 * x + channel];
    }
    const int spread =
        std::max({cell[0], cell[1], cell[2]}) - std::min({cell[0], cell[1], cell[2]});
    colored += spread > threshold * rows * columns;
    sums = sums.subspan(3 * columns);
  }
  return colored;
}

double ColoredPercentage(const Raster& bitmap, int threshold, int sampleSize) {
  std::vector<std::uint16_t> sums(bitmap.RowBytes());
  std::int64_t colored = 0;
  std::int64_t cells = 0;
  for (int top = 0; top < bitmap.height; top += sampleSize) {
    const int rows = std::min(sampleSize, bitmap.height - top);
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = top; y < top + rows; ++y) AddRow(bitmap.Row(y), sums.size(), sums.data());
    colored += CountColoredCells(sums, rows, sampleSize, threshold);
    cells += (bitmap.width + sampleSize - 1) / sampleSize;
  }
  return 100.0 * static_cast<double>(colored) / static_cast<double>(cells);
}

}  // namespace

TavStatus TavmDWEColorDropout(const std::uint8_t* bits, int stride, int width, int height,
                              const DWEDropoutColor* colors, int colorCount, GlobalHandle* result) {
  if (!result) return ERR_BAD_ARGUMENT;
  *result = 0;
  if (colorCount < 0 || (colorCount > 0 && !colors)) return ERR_BAD_ARGUMENT;
  return CatchStatus([&] {
    const Raster source = CheckedBitmap(bits, stride, width, height, kBgrPage);
    DibCanvas dib(source, width, height);
    for (int y = 0; y < height; ++y) {
      std::copy_n(source.Row(y), source.RowBytes(), dib.Row(y));
      // Backwards, so that the first sphere has the last word.
      for (int i = colorCount - 1; i >= 0; --i) {
        ReplaceSphere(source.Row(y), width, colors[i], dib.Row(y));
      }
    }
    *result = dib.Finish().Release();
  });
}

double TavmDWEColorContentDetection(const std::uint8_t* bits, int stride, int width, int height,
                                    int threshold, int sampleSize) {
  if (threshold < 0 || threshold > kMaxColorThreshold) return ERR_BAD_ARGUMENT;
  if (sampleSize < 1 || sampleSize > kMaxSampleSize) return ERR_BAD_ARGUMENT;
  double percentage = 0;
  const TavStatus status = CatchStatus([&] {
    const Raster bitmap = CheckedBitmap(bits, stride, width, height, kBgrPage);
    percentage = ColoredPercentage(bitmap, threshold, sampleSize);
  });
  return status < 0 ? status : percentage;
}

}  // namespace Tavrenna
