#include <algorithm>
#include <array>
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
// The threshold is in fifths of a level.
constexpr int kThresholdsPerLevel = 5;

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

// Adds 1 to the count of each pixel of the row that is coloured by itself.
TAVIP_HOT_LOOP void AddColoredPixels(const std::uint8_t* row, std::size_t width, int threshold,
                                     std::uint8_t* counts) {
  for (std::size_t x = 0; x < width; ++x) {
    const int a = row[3 * x], b = row[3 * x + 1], c = row[3 * x + 2];
    const int spread = std::max(std::max(a, b), c) - std::min(std::min(a, b), c);
    counts[x] += spread * kThresholdsPerLevel > threshold;
  }
}

// The channels of some pixels added up, how many pixels they are, and how many of them are coloured
// by themselves.
struct ColorSum {
  std::array<int, 3> channels{};
  int pixels = 0;
  int coloredPixels = 0;

  ColorSum& operator+=(const ColorSum& other) {
    for (int channel = 0; channel < 3; ++channel) channels[channel] += other.channels[channel];
    pixels += other.pixels;
    return *this;
  }

  // Whether the largest and smallest channel of the mean colour differ by more than the threshold.
  bool IsColored(int threshold) const {
    const int spread = std::ranges::max(channels) - std::ranges::min(channels);
    return spread * kThresholdsPerLevel > threshold * pixels;
  }
};

// Cuts the bitmap into cells and counts the pixels, coloured by themselves, of each cell whose
// block, the cell and its eight neighbours, is coloured. The fringes that a scanner leaves on the
// two sides of a black stroke have opposite hues, and a block is wide enough to hold both, so that
// they cancel in its mean; noise and a slight cast do too. Bands of cells are summed from the top,
// three at a time.
class CellCounter {
 public:
  CellCounter(const Raster& bitmap, int threshold, int sampleSize)
      : m_bitmap(bitmap),
        m_threshold(threshold),
        m_sampleSize(sampleSize),
        m_bands(static_cast<std::size_t>((bitmap.height + sampleSize - 1) / sampleSize)),
        m_cellsPerBand((bitmap.width + sampleSize - 1) / sampleSize),
        m_sums(bitmap.RowBytes()),
        m_colored(static_cast<std::size_t>(bitmap.width)) {}

  std::int64_t CountColoredPixels() {
    std::array<std::vector<ColorSum>, 3> cells;  // The bands above, at and below the one counted.
    cells[2] = SumCells(0);
    std::int64_t colored = 0;
    for (std::size_t band = 0; band < m_bands; ++band) {
      std::rotate(cells.begin(), cells.begin() + 1, cells.end());
      cells[2] = band + 1 < m_bands ? SumCells(band + 1) : std::vector<ColorSum>();
      for (int cell = 0; cell < m_cellsPerBand; ++cell) {
        if (Block(cells, cell).IsColored(m_threshold)) colored += cells[1][cell].coloredPixels;
      }
    }
    return colored;
  }

 private:
  std::vector<ColorSum> SumCells(std::size_t band) {
    const int top = static_cast<int>(band) * m_sampleSize;
    const int rows = std::min(m_sampleSize, m_bitmap.height - top);
    std::fill(m_sums.begin(), m_sums.end(), 0);
    std::fill(m_colored.begin(), m_colored.end(), 0);
    for (int y = top; y < top + rows; ++y) {
      AddRow(m_bitmap.Row(y), m_sums.size(), m_sums.data());
      AddColoredPixels(m_bitmap.Row(y), m_colored.size(), m_threshold, m_colored.data());
    }

    std::vector<ColorSum> cells(m_cellsPerBand);
    for (int x = 0; x < m_bitmap.width; ++x) {
      ColorSum& cell = cells[x / m_sampleSize];
      for (int channel = 0; channel < 3; ++channel) {
        cell.channels[channel] += m_sums[3 * x + channel];
      }
      cell.pixels += rows;
      cell.coloredPixels += m_colored[x];
    }
    return cells;
  }

  // The cell and its neighbours on every side that lie on the bitmap.
  ColorSum Block(const std::array<std::vector<ColorSum>, 3>& cells, int cell) const {
    ColorSum block;
    for (const std::vector<ColorSum>& band : cells) {
      if (band.empty()) continue;
      for (int i = std::max(cell - 1, 0); i <= std::min(cell + 1, m_cellsPerBand - 1); ++i) {
        block += band[i];
      }
    }
    return block;
  }

  const Raster& m_bitmap;
  int m_threshold;
  int m_sampleSize;
  std::size_t m_bands;
  int m_cellsPerBand;
  std::vector<std::uint16_t> m_sums;    // The samples of a band, added up column by column.
  std::vector<std::uint8_t> m_colored;  // The pixels of a band coloured by themselves, by column.
};

double ColoredPercentage(const Raster& bitmap, int threshold, int sampleSize) {
  const auto colored =
      static_cast<double>(CellCounter(bitmap, threshold, sampleSize).CountColoredPixels());
  return 100.0 * colored / (static_cast<double>(bitmap.width) * bitmap.height);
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
