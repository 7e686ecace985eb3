// Rotation by inverse mapping: each pixel of the result looks up where it came from, so there are
// no holes. Along a row of the result that place moves by a constant step, kept in fixed point.
// Most of a row lies well inside the source and is sampled without any test; only its ends, where
// the fill colour comes in, take the careful way.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include <tavip/platform/page/dwe.h>
#include <tavip/platform/page/dwe_bitmap.h>
#include <tavip/platform/page/page_dib.h>
#include <tavip/platform/page/pixel_codec.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Tavrenna {
namespace {

constexpr int kFractionBits = 32;
constexpr std::int64_t kHalfPixel = std::int64_t{1} << (kFractionBits - 1);

// A place in the source in fixed point; whole numbers are the centres of pixels.
struct Place {
  std::int64_t x = 0;
  std::int64_t y = 0;

  std::int64_t Column() const { return x >> kFractionBits; }
  std::int64_t Row() const { return y >> kFractionBits; }
  Place Advanced(Place step, std::int64_t count) const {
    return {x + step.x * count, y + step.y * count};
  }
};

bool Contains(const Raster& source, std::int64_t column, std::int64_t row) {
  return column >= 0 && column < source.width && row >= 0 && row < source.height;
}

class Rotation {
 public:
  Rotation(const Raster& source, double degrees)
      : m_sine(std::sin(std::fmod(degrees, 360) * std::numbers::pi / 180)),
        m_cosine(std::cos(std::fmod(degrees, 360) * std::numbers::pi / 180)),
        m_sourceWidth(source.width),
        m_sourceHeight(source.height) {}

  int Width() const { return Extent(m_sourceWidth, m_sourceHeight); }
  int Height() const { return Extent(m_sourceHeight, m_sourceWidth); }

  // Where the first pixel of row y of the result comes from, and how far on the next one.
  Place RowStart(int y) const {
    const double dx = -(Width() - 1) / 2.0;
    const double dy = y - (Height() - 1) / 2.0;
    return {ToFixed((m_sourceWidth - 1) / 2.0 + dx * m_cosine - dy * m_sine),
            ToFixed((m_sourceHeight - 1) / 2.0 + dx * m_sine + dy * m_cosine)};
  }
  Place Step() const { return {ToFixed(m_cosine), ToFixed(m_sine)}; }

 private:
  static std::int64_t ToFixed(double value) {
    return std::llround(std::ldexp(value, kFractionBits));
  }

  int Extent(int along, int across) const {
    constexpr double kRoundingNoise = 1e-6;  // Or a quarter turn would gain a pixel.
    const double exact = along * std::abs(m_cosine) + across * std::abs(m_sine);
    return static_cast<int>(std::ceil(exact - kRoundingNoise));
  }

  double m_sine;
  double m_cosine;
  int m_sourceWidth;
  int m_sourceHeight;
};

// Mixes the four pixels around a place. Two neighbours in a row travel as one vector with a sample
// in each lane, so that one multiplication weighs them all.
template <int kSamples>
class BilinearSampler {
  using Bytes [[gnu::vector_size(16)]] = std::uint8_t;
  using Words [[gnu::vector_size(16)]] = std::uint64_t;
  using Lanes [[gnu::vector_size(16)]] = std::uint16_t;
  using Pair = std::array<std::uint8_t, 8>;

 public:
  // The columns that Inside reads, from that of the place on.
  static constexpr int kReach = (sizeof(Pair) + kSamples - 1) / kSamples;

  BilinearSampler(const Raster& source, PixelValue fill) : m_source(source), m_fill(fill) {}

  void Inside(Place place, std::uint8_t* row, std::size_t x) const {
    const std::uint8_t* const upper = Pixel(place.Column(), place.Row());
    // A slanting path changes rows too often for the processor to see the next one coming.
    __builtin_prefetch(
        Pixel(place.Column(), std::min<std::int64_t>(place.Row() + 3, m_source.height - 1)));
    Blend(place, upper, upper + m_source.stride, row + x * kSamples);
  }

  void Anywhere(Place place, std::uint8_t* row, std::size_t x) const {
    if (place.Column() < -1 || place.Column() >= m_source.width || place.Row() < -1 ||
        place.Row() >= m_source.height) {
      std::memcpy(row + x * kSamples, m_fill.data(), kSamples);
      return;
    }
    Blend(place, PairAt(place.Column(), place.Row()).data(),
          PairAt(place.Column(), place.Row() + 1).data(), row + x * kSamples);
  }

 private:
  const std::uint8_t* Pixel(std::int64_t column, std::int64_t row) const {
    return m_source.pixels + row * m_source.stride + column * kSamples;
  }

  Pair PairAt(std::int64_t column, std::int64_t row) const {
    Pair pair{};
    for (int i = 0; i < 2; ++i) {
      const std::uint8_t* const pixel =
          Contains(m_source, column + i, row) ? Pixel(column + i, row) : m_fill.data();
      std::memcpy(&pair[i * kSamples], pixel, kSamples);
    }
    return pair;
  }

  static Lanes Load(const std::uint8_t* pair) {
    std::uint64_t word;
    std::memcpy(&word, pair, sizeof word);
    const auto bytes = std::bit_cast<Bytes>(Words{word, 0});
    return std::bit_cast<Lanes>(__builtin_shufflevector(bytes, Bytes{}, 0, 16, 1, 17, 2, 18, 3, 19,
                                                        4, 20, 5, 21, 6, 22, 7, 23));
  }

  // `position` says how far from a to b, by its fraction rounded to 256ths.
  static Lanes Mix(Lanes a, Lanes b, std::int64_t position) {
    const auto fraction = static_cast<std::uint32_t>(position);
    const auto weight = static_cast<std::uint16_t>(((fraction >> (kFractionBits - 9)) + 1) / 2);
    return ((a << 8) + (b - a) * weight + 128) >> 8;
  }

  static void Blend(Place place, const std::uint8_t* upper, const std::uint8_t* lower,
                    std::uint8_t* target) {
    constexpr int n = kSamples;
    const Lanes left = Mix(Load(upper), Load(lower), place.y);
    const Lanes right =
        __builtin_shufflevector(left, Lanes{}, n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7);
    const std::uint64_t mixed = std::bit_cast<Words>(Mix(left, right, place.x))[0];
    for (int s = 0; s < kSamples; ++s) target[s] = static_cast<std::uint8_t>(mixed >> 16 * s);
  }

  Raster m_source;
  PixelValue m_fill;
};

// Takes the pixel under a place, for values that cannot be mixed.
template <int kBits>
class NearestSampler {
 public:
  static constexpr int kReach = 2;

  NearestSampler(const Raster& source, PixelValue fill) : m_source(source), m_fill(fill[0]) {}

  void Inside(Place place, std::uint8_t* row, std::size_t x) const {
    PutSample(row, x, kBits, ValueAt(Rounded(place)));
  }

  void Anywhere(Place place, std::uint8_t* row, std::size_t x) const {
    const Place pixel = Rounded(place);
    const bool inside = Contains(m_source, pixel.Column(), pixel.Row());
    PutSample(row, x, kBits, inside ? ValueAt(pixel) : m_fill);
  }

 private:
  static Place Rounded(Place place) { return {place.x + kHalfPixel, place.y + kHalfPixel}; }
  unsigned ValueAt(Place pixel) const {
    return GetSample(m_source.Row(static_cast<int>(pixel.Row())), pixel.Column(), kBits);
  }

  Raster m_source;
  unsigned m_fill;
};

template <typename Sampler>
TAVIP_HOT_LOOP void RotateRow(const Raster& source, const Sampler sampler, Place start, Place step,
                              int width, std::uint8_t* row) {
  // The places where the sampler's reach stays within the source form one stretch of the row.
  const auto wellInside = [&](int x) {
    const Place place = start.Advanced(step, x);
    return Contains(source, place.Column(), place.Row()) &&
           Contains(source, place.Column() + Sampler::kReach - 1, place.Row() + 1);
  };
  int first = 0;
  int last = width - 1;
  for (; first <= last && !wellInside(first); ++first) {
    sampler.Anywhere(start.Advanced(step, first), row, first);
  }
  for (; first <= last && !wellInside(last); --last) {
    sampler.Anywhere(start.Advanced(step, last), row, last);
  }
  for (int x = first; x <= last; ++x) sampler.Inside(start.Advanced(step, x), row, x);
}

template <typename Sampler>
GlobalBlock RotateWith(const Raster& source, double degrees, PixelValue fill) {
  const Rotation rotation(source, degrees);
  const int width = rotation.Width();
  const int height = rotation.Height();
  DibCanvas result(source, width, height);
  for (int y = 0; y < height; ++y) {
    RotateRow(source, Sampler(source, fill), rotation.RowStart(y), rotation.Step(), width,
              result.Row(y));
  }
  return result.Finish();
}

GlobalBlock Rotate(const Raster& source, double degrees, Color fillColor) {
  const PageFormat format = source.format;
  const PixelValue fill = format.IsPalette() ? PixelValue{NearestEntry(*source.palette, fillColor)}
                                             : EncodePixel(format, fillColor);
  if (format == kBgrPage) return RotateWith<BilinearSampler<3>>(source, degrees, fill);
  if (format.bitsPerSample == 1) return RotateWith<NearestSampler<1>>(source, degrees, fill);
  if (format.IsPalette()) return RotateWith<NearestSampler<8>>(source, degrees, fill);
  return RotateWith<BilinearSampler<1>>(source, degrees, fill);
}

}  // namespace

TavStatus TavmDWEDeskew(const std::uint8_t* bits, int stride, int width, int height, double angle,
                        int depth, const std::uint8_t* palette, int paletteCount,
                        std::uint32_t fillColor, GlobalHandle* result) {
  if (!result) return ERR_BAD_ARGUMENT;
  *result = 0;
  if (depth != 1 && depth != 8 && depth != 24) return kTavmErrUnsupported;
  const bool indexed = depth != 24;
  if (!std::isfinite(angle) || (indexed && (!palette || paletteCount <= 0)))
    return ERR_BAD_ARGUMENT;

  return CatchStatus([&] {
    const TavmColorMap colors =
        ReadQuads(palette, indexed ? std::min(paletteCount, 1 << depth) : 0);
    Raster source = CheckedBitmap(bits, stride, width, height,
                                  indexed ? IndexedFormat(depth, colors) : kBgrPage);
    source.palette = &colors;
    *result = Rotate(source, angle, UnpackColor(fillColor)).Release();
  });
}

}  // namespace Tavrenna
