// Rotation by inverse mapping: each pixel of the result looks up where it came from, so there are
// no holes. Along a row of the result that place moves by a constant step, kept in fixed point.
// Most of a row lies well inside the source and is sampled without any test; only its ends, where
// the fill colour comes in, take the careful way.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <tavip/platform/page/dwe.h>
#include <tavip/platform/page/dwe_bitmap.h>
#include <tavip/platform/page/page_dib.h>
#include <tavip/platform/page/pixel_codec.h>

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

// Mixes the four pixels around a place. A pixel travels as one word with a channel in every 16
// bits, so that a multiplication weighs all its channels at once.
template <int kSamples>
class BilinearSampler {
 public:
  BilinearSampler(const Raster& source, PixelValue fill)
      : m_source(source), m_fill(Load(fill.data())) {}

  void Inside(Place place, std::uint8_t* row, std::size_t x) const {
    const std::uint8_t* const upper = Pixel(place.Column(), place.Row());
    const std::uint8_t* const lower = upper + m_source.stride;
    Store(place, Load(upper), Load(upper + kSamples), Load(lower), Load(lower + kSamples), row, x);
  }

  void Anywhere(Place place, std::uint8_t* row, std::size_t x) const {
    const auto at = [&](int right, int down) {
      const std::int64_t column = place.Column() + right;
      const std::int64_t line = place.Row() + down;
      const bool inside =
          column >= 0 && column < m_source.width && line >= 0 && line < m_source.height;
      return inside ? Load(Pixel(column, line)) : m_fill;
    };
    Store(place, at(0, 0), at(1, 0), at(0, 1), at(1, 1), row, x);
  }

 private:
  using Lanes = std::uint64_t;

  const std::uint8_t* Pixel(std::int64_t column, std::int64_t row) const {
    return m_source.pixels + row * m_source.stride + column * kSamples;
  }

  static Lanes Load(const std::uint8_t* pixel) {
    Lanes lanes = 0;
    for (int s = 0; s < kSamples; ++s) lanes |= Lanes{pixel[s]} << 16 * s;
    return lanes;
  }

  // `position` says how far from a to b, by its fraction rounded to 256ths.
  static Lanes Mix(Lanes a, Lanes b, std::int64_t position) {
    constexpr Lanes kOnes = 0x0001'0001'0001;
    const Lanes weight = ((static_cast<std::uint32_t>(position) >> (kFractionBits - 9)) + 1) / 2;
    return ((a << 8) + (b - a) * weight + 0x80 * kOnes) >> 8 & 0xFF * kOnes;
  }

  static void Store(Place place, Lanes upperLeft, Lanes upperRight, Lanes lowerLeft,
                    Lanes lowerRight, std::uint8_t* row, std::size_t x) {
    const Lanes mixed =
        Mix(Mix(upperLeft, upperRight, place.x), Mix(lowerLeft, lowerRight, place.x), place.y);
    for (int s = 0; s < kSamples; ++s) {
      row[x * kSamples + s] = static_cast<std::uint8_t>(mixed >> 16 * s);
    }
  }

  Raster m_source;
  Lanes m_fill;
};

// Takes the pixel under a place, for values that cannot be mixed.
template <int kBits>
class NearestSampler {
 public:
  NearestSampler(const Raster& source, PixelValue fill) : m_source(source), m_fill(fill[0]) {}

  void Inside(Place place, std::uint8_t* row, std::size_t x) const {
    PutSample(row, x, kBits, ValueAt(Rounded(place)));
  }

  void Anywhere(Place place, std::uint8_t* row, std::size_t x) const {
    const Place pixel = Rounded(place);
    const bool inside = pixel.x >= 0 && pixel.Column() < m_source.width && pixel.y >= 0 &&
                        pixel.Row() < m_source.height;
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
void RotateRow(const Raster& source, const Sampler sampler, Place start, Place step, int width,
               std::uint8_t* row) {
  // The places with a pixel to their right and below form one stretch of the row.
  const auto wellInside = [&](int x) {
    const Place place = start.Advanced(step, x);
    return place.x >= 0 && place.Column() < source.width - 1 && place.y >= 0 &&
           place.Row() < source.height - 1;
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
