// Smooth scaling is separable: each target row is a weighted sum of source rows, and each of its
// pixels a weighted sum of the columns of that sum. The weights of a target pixel add up to exactly
// one in fixed point, so flat areas keep their level.
#include <algorithm>
#include <cstring>
#include <vector>

#include <tavip/platform/page/bit_rows.h>
#include <tavip/platform/page/page_operations.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Tavrenna {
namespace {

constexpr int kWeightBits = 12;
constexpr std::int64_t kWholeWeight = 1 << kWeightBits;

// What each target position along one axis takes from the source. All have the same number of
// taps, padded with weights of zero, which keeps the inner loops regular.
class AxisWeights {
 public:
  AxisWeights(int sourceSize, int targetSize) : m_firsts(targetSize) {
    const bool reduces = targetSize <= sourceSize;
    const int widestSpan = sourceSize / targetSize + (sourceSize % targetSize == 0 ? 0 : 2);
    m_taps = std::min(reduces ? widestSpan : 2, sourceSize);
    m_weights.resize(static_cast<std::size_t>(targetSize) * m_taps);
    for (int position = 0; position < targetSize; ++position) {
      reduces ? Average(position, sourceSize, targetSize)
              : Interpolate(position, sourceSize, targetSize);
    }
  }

  int Taps() const { return m_taps; }
  const std::vector<int>& Firsts() const { return m_firsts; }
  const std::uint16_t* Weights(std::size_t position) const { return &m_weights[position * m_taps]; }

 private:
  // Lengths are in units of which a source pixel has `target` and a target pixel has `source`.
  void Average(std::size_t position, std::int64_t source, std::int64_t target) {
    const std::int64_t start = position * source;
    const std::int64_t first = std::min(start / target, source - m_taps);
    const auto weightUpTo = [&](std::int64_t pixel) {
      const std::int64_t covered = std::clamp<std::int64_t>(pixel * target - start, 0, source);
      return (covered * kWholeWeight + source / 2) / source;
    };
    m_firsts[position] = static_cast<int>(first);
    for (int tap = 0; tap < m_taps; ++tap) {
      m_weights[position * m_taps + tap] =
          static_cast<std::uint16_t>(weightUpTo(first + tap + 1) - weightUpTo(first + tap));
    }
  }

  // Between the two source pixels whose centres lie either side of the target pixel's centre.
  void Interpolate(std::size_t position, std::int64_t source, std::int64_t target) {
    const std::int64_t unit = 2 * target;
    const std::int64_t centre = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(2 * position + 1) * source - target, 0, (source - 1) * unit);
    const std::int64_t first = std::min(centre / unit, source - m_taps);
    const std::int64_t second = ((centre - first * unit) * kWholeWeight + target) / unit;
    m_firsts[position] = static_cast<int>(first);
    m_weights[position * m_taps] = static_cast<std::uint16_t>(kWholeWeight - second);
    if (m_taps > 1) m_weights[position * m_taps + 1] = static_cast<std::uint16_t>(second);
  }

  int m_taps = 0;
  std::vector<int> m_firsts;
  std::vector<std::uint16_t> m_weights;
};

TAVIP_HOT_LOOP void AddWeightedRow(const std::uint8_t* row, std::uint16_t weight, std::size_t count,
                                   std::uint32_t* sums) {
  for (std::size_t i = 0; i < count; ++i) sums[i] += std::uint32_t{weight} * row[i];
}

// kTaps is 0 when only `columns` knows the number.
template <int kSamples, int kTaps>
void BlendColumns(const std::uint32_t* sums, const AxisWeights& columns, std::uint8_t* target) {
  constexpr int kFractionBits = 2 * kWeightBits;
  const int taps = kTaps != 0 ? kTaps : columns.Taps();
  const std::uint16_t* weights = columns.Weights(0);
  for (const int first : columns.Firsts()) {
    const std::uint32_t* const from = sums + static_cast<std::size_t>(first) * kSamples;
    std::uint32_t pixel[kSamples] = {};
    for (int tap = 0; tap < taps; ++tap) {
      for (int s = 0; s < kSamples; ++s) pixel[s] += weights[tap] * from[tap * kSamples + s];
    }
    for (const std::uint32_t sample : pixel) {
      *target++ = static_cast<std::uint8_t>((sample + (1 << (kFractionBits - 1))) >> kFractionBits);
    }
    weights += taps;
  }
}

using ColumnBlender = void (*)(const std::uint32_t*, const AxisWeights&, std::uint8_t*);

template <int kSamples>
ColumnBlender BlenderForTaps(int taps) {
  return taps == 2   ? BlendColumns<kSamples, 2>
         : taps == 3 ? BlendColumns<kSamples, 3>
                     : BlendColumns<kSamples, 0>;
}

// For formats whose samples are bytes that can be averaged.
TavmPagePtr ResizeSmoothly(const Raster& source, int width, int height) {
  PageCanvas result(source, source.format, width, height);
  const AxisWeights columns(source.width, width);
  const AxisWeights rows(source.height, height);
  const int samples = source.format.samplesPerPixel;
  const ColumnBlender blend = samples == 1   ? BlenderForTaps<1>(columns.Taps())
                              : samples == 3 ? BlenderForTaps<3>(columns.Taps())
                                             : BlenderForTaps<4>(columns.Taps());
  std::vector<std::uint32_t> sums(source.RowBytes());
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int tap = 0; tap < rows.Taps(); ++tap) {
      const std::uint16_t weight = rows.Weights(y)[tap];
      if (weight == 0) continue;
      AddWeightedRow(source.Row(rows.Firsts()[y] + tap), weight, sums.size(), sums.data());
    }
    blend(sums.data(), columns, result.Row(y));
  }
  return result.Finish();
}

// The source position under the centre of a target position.
int NearestSource(std::int64_t position, std::int64_t sourceSize, std::int64_t targetSize) {
  return static_cast<int>((2 * position + 1) * sourceSize / (2 * targetSize));
}

template <std::size_t kBytes>
void PickPixels(const std::uint8_t* row, const std::vector<int>& columns, std::uint8_t* target) {
  for (const int x : columns) {
    std::memcpy(target, row + x * kBytes, kBytes);
    target += kBytes;
  }
}

TavmPagePtr ResizeByPicking(const Raster& source, int width, int height) {
  PageCanvas result(source, source.format, width, height);
  std::vector<int> columns(width);
  for (int x = 0; x < width; ++x) columns[x] = NearestSource(x, source.width, width);

  const int bits = source.format.BitsPerPixel();
  const auto pick = bits <= 8 ? PickPixels<1> : bits == 24 ? PickPixels<3> : PickPixels<4>;
  std::vector<std::uint8_t> values(source.width);
  std::vector<std::uint8_t> picked(width);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* const row = source.Row(NearestSource(y, source.height, height));
    if (bits >= 8) {
      pick(row, columns, result.Row(y));
    } else {
      UnpackSamples(row, 0, values.size(), bits, values.data());
      pick(values.data(), columns, picked.data());
      PackSamples(picked.data(), picked.size(), bits, result.Row(y));
    }
  }
  return result.Finish();
}

}  // namespace

TavmPagePtr ResizePage(const Raster& source, int width, int height, bool smooth) {
  if (width == source.width && height == source.height) return CopyToPage(source);
  if (!smooth) return ResizeByPicking(source, width, height);

  const auto resize = [&](const Raster& bytes) { return ResizeSmoothly(bytes, width, height); };
  if (source.format.IsPalette()) return resize(ViewPage(ConvertPage(source, kRgbPage).get()));
  if (source.format.bitsPerSample == 8) return resize(source);
  // Measured as ink, a pixel that is exactly half covered rounds to black, and hairlines survive.
  constexpr PageFormat kInk{1, 8, kPhotometricWhiteIsZero};
  return ApplyInFormat(source, kInk, resize);
}

}  // namespace Tavrenna
