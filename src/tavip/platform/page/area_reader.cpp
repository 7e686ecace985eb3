// A source of one sample has at most 256 values, so a table converts it to anything. Colour goes
// through the same table by way of its grey level when the target is grey. Pixels smaller than a
// byte are spread to bytes on the way in and packed on the way out.
#include <algorithm>
#include <cstring>

#include <tavip/platform/page/area_reader.h>
#include <tavip/platform/page/bit_rows.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Tavrenna {
namespace {

TAVIP_HOT_LOOP void RgbToGrey(const std::uint8_t* rgb, std::size_t count, std::uint8_t* grey) {
  for (std::size_t i = 0; i < count; ++i) {
    grey[i] = Luminance(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  }
}

TAVIP_HOT_LOOP void BgrToGrey(const std::uint8_t* bgr, std::size_t count, std::uint8_t* grey) {
  for (std::size_t i = 0; i < count; ++i) {
    grey[i] = Luminance(bgr[3 * i + 2], bgr[3 * i + 1], bgr[3 * i]);
  }
}

TAVIP_HOT_LOOP void SwapRedAndBlue(const std::uint8_t* __restrict source, std::size_t count,
                                   std::uint8_t* __restrict target) {
  for (std::size_t i = 0; i < 3 * count; i += 3) {
    target[i] = source[i + 2];
    target[i + 1] = source[i + 1];
    target[i + 2] = source[i];
  }
}

// 1 for the levels on the side of 128 that `flip` selects: 0 for the light ones, 1 for the dark.
TAVIP_HOT_LOOP void SplitAtMidGrey(const std::uint8_t* levels, std::size_t count, std::uint8_t flip,
                                   std::uint8_t* bits) {
  for (std::size_t i = 0; i < count; ++i) bits[i] = (levels[i] >> 7) ^ flip;
}

// With one sample a pixel, `target` may be `values`: each value is read before its own byte is
// overwritten.
template <int kSamples>
void LookUpPixels(const PixelValue* table, const std::uint8_t* values, std::size_t count,
                  std::uint8_t* target) {
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(target + i * kSamples, table[values[i]].data(), kSamples);
  }
}

void ColorsToGrey(PageFormat format, const std::uint8_t* pixels, std::size_t count,
                  std::uint8_t* grey) {
  if (format == kRgbPage) return RgbToGrey(pixels, count, grey);
  if (format == kBgrPage) return BgrToGrey(pixels, count, grey);
  for (std::size_t i = 0; i < count; ++i) {
    grey[i] = Luminance(DecodePixel(format, pixels + i * format.samplesPerPixel));
  }
}

}  // namespace

AreaReader::AreaReader(const Raster& source, PageFormat format, Color fill)
    : m_source(source), m_format(format), m_keepsValues(source.format == format) {
  if (!format.IsSupported()) throw PageException(kTavmErrUnsupported);
  if (format.IsPalette()) ChoosePalette();
  if (!m_keepsValues) BuildTable();
  // The fill is looked up in the palette the target will have, so ChoosePalette must come first.
  // Encode would not do here: it knows the standard palette and the grey ramp, not a palette taken
  // from the source.
  m_fill = format.IsPalette() ? PixelValue{NearestEntry(m_palette, fill)} : Encode(fill);
}

// The palette has to agree with the indexes that BuildTable and Encode produce. A 4-bit palette
// fits an 8-bit target and is kept; an 8-bit one does not fit 4 bits, so its colours are matched
// to the standard palette.
void AreaReader::ChoosePalette() {
  const PageFormat from = m_source.format;
  if (from.IsGrey()) {
    m_palette = ColorsOfValues(m_format, nullptr);
  } else if (from.IsPalette() && from.bitsPerSample <= m_format.bitsPerSample) {
    m_palette = ColorsOfValues(from, m_source.palette);
  } else {
    m_palette = StandardPalette(m_format.bitsPerSample).Colors();
  }
}

void AreaReader::BuildTable() {
  // For a colour source the entries go by grey level, which ConvertToBytes computes before it
  // calls LookUp.
  const PageFormat from = m_source.format.samplesPerPixel == 1 ? m_source.format : kGreyPage;
  // The same test as in ChoosePalette: where the source's palette is kept, index 9 must stay 9 and
  // not be matched again by colour.
  const bool keepsIndexes =
      from.IsPalette() && m_format.IsPalette() && from.bitsPerSample <= m_format.bitsPerSample;
  const TavmColorMap colors = ColorsOfValues(from, m_source.palette);
  for (std::size_t value = 0; value < colors.size(); ++value) {
    m_table[value] =
        keepsIndexes ? PixelValue{static_cast<std::uint8_t>(value)} : Encode(colors[value]);
  }
}

PixelValue AreaReader::Encode(Color color) const {
  if (!m_format.IsPalette()) return EncodePixel(m_format, color);
  if (!m_source.format.IsGrey()) return {StandardPalette(m_format.bitsPerSample).IndexOf(color)};
  // A grey source gets the ramp as its palette, so the index is the level at the target's depth:
  // white is 15 in 4 bits.
  return EncodePixel({1, m_format.bitsPerSample, kPhotometricBlackIsZero}, color);
}

void AreaReader::ReadRow(std::int64_t left, std::int64_t y, int width, std::uint8_t* target) {
  // Fill and Convert both write the last byte of the stretch, which for no pixels would lie before
  // `target`.
  if (width == 0) return;
  // Clips the stretch to the source. With left = -3, width = 10 and a source 5 wide, first is 0
  // and end is 5, so 5 pixels are converted and land at pixel 3 of the target.
  const std::int64_t first = std::max<std::int64_t>(left, 0);
  const std::int64_t end = std::min<std::int64_t>(left + width, m_source.width);
  if (y < 0 || y >= m_source.height || first >= end) return Fill(target, width);

  const std::uint8_t* const row = m_source.Row(static_cast<int>(y));
  const int count = static_cast<int>(end - first);
  if (count == width) return Convert(row, static_cast<int>(first), count, target);

  // Convert writes from the start of a byte, so a partly covered stretch is converted aside. The
  // fill goes first because CopyBits then replaces just the covered bits.
  const std::size_t bits = m_format.BitsPerPixel();
  m_packed.resize(m_format.RowBytes(count));
  Convert(row, static_cast<int>(first), count, m_packed.data());
  Fill(target, width);
  CopyBits(m_packed.data(), 0, target, (first - left) * bits, count * bits);
}

void AreaReader::Fill(std::uint8_t* target, int count) {
  const int bits = m_format.BitsPerPixel();
  const std::size_t bytes = m_format.RowBytes(count);
  if (bits <= 8) {
    // Repeats one pixel over the byte: for 4 bits the factor is 0xFF / 15 = 17, which turns 9 into
    // 0x99.
    const int repeatInByte = 0xFF / ((1 << bits) - 1);
    std::fill_n(target, bytes, static_cast<std::uint8_t>(m_fill[0] * repeatInByte));
    target[bytes - 1] &= ~PaddingMask(static_cast<std::size_t>(count) * bits);
    return;
  }
  std::copy_n(m_fill.data(), m_format.samplesPerPixel, target);
  // Each round copies what is already filled: 15 bytes of three-byte pixels take copies of 3, 6
  // and finally 3 bytes.
  for (std::size_t done = m_format.samplesPerPixel; done < bytes; done *= 2) {
    std::copy_n(target, std::min(done, bytes - done), target + done);
  }
}

void AreaReader::Convert(const std::uint8_t* row, int x, int count, std::uint8_t* target) {
  const std::size_t bits = m_format.BitsPerPixel();
  // Unequal grey formats of one depth differ in which end is black, so complementing the bits
  // converts them: in 4 bits, 5 becomes 10.
  const bool flipsValues = m_source.format.IsGrey() && m_format.IsGrey() && !m_keepsValues &&
                           m_source.format.bitsPerSample == m_format.bitsPerSample;
  if (m_keepsValues || flipsValues) {
    const std::size_t bytes = m_format.RowBytes(count);
    target[bytes - 1] = 0;
    CopyBits(row, x * bits, target, 0, count * bits);
    if (flipsValues) InvertBytes(target, target, bytes);
    // Inversion has also turned the cleared padding into ones.
    target[bytes - 1] &= ~PaddingMask(count * bits);
  } else if (bits >= 8) {
    ConvertToBytes(row, x, count, target);
  } else {
    m_values.resize(count);
    ConvertToBytes(row, x, count, m_values.data());
    PackSamples(m_values.data(), count, m_format.bitsPerSample, target);
  }
}

// The target gets a byte for each sample. It may be m_values.
void AreaReader::ConvertToBytes(const std::uint8_t* row, int x, int count, std::uint8_t* target) {
  const PageFormat from = m_source.format;
  if (from.bitsPerSample < 8) {
    // When `target` is m_values, Convert has already given it this size, so the pointer stays
    // valid and LookUp works in place.
    m_values.resize(count);
    UnpackSamples(row, x, count, from.bitsPerSample, m_values.data());
    return LookUp(m_values.data(), count, target);
  }
  const std::uint8_t* const pixels = row + from.RowBytes(x);
  if (from.samplesPerPixel == 1) return LookUp(pixels, count, target);
  if (!m_format.IsGrey()) return ConvertColors(pixels, count, target);
  ColorsToGrey(from, pixels, count, target);
  if (m_format != kGreyPage) LookUp(target, count, target);
}

void AreaReader::ConvertColors(const std::uint8_t* pixels, int count, std::uint8_t* target) const {
  const int sourceSamples = m_source.format.samplesPerPixel;
  const int samples = m_format.samplesPerPixel;
  // Convert copies equal formats itself, so two three-sample formats that get here differ in the
  // order of red and blue.
  if (sourceSamples == 3 && samples == 3) return SwapRedAndBlue(pixels, count, target);
  for (int i = 0; i < count; ++i, pixels += sourceSamples) {
    target = std::copy_n(Encode(DecodePixel(m_source.format, pixels)).data(), samples, target);
  }
}

void AreaReader::LookUp(const std::uint8_t* values, int count, std::uint8_t* target) const {
  const PageFormat from = m_source.format;
  if (m_format.IsBitonal() && from.bitsPerSample == 8 && !from.IsPalette()) {
    // The entry of level 0 serves as the flip: if it is 1, level 0 gives 0 ^ 1 = 1 and level 200
    // gives 1 ^ 1 = 0.
    return SplitAtMidGrey(values, count, m_table[0][0], target);
  }
  switch (m_format.samplesPerPixel) {
    case 1:
      return LookUpPixels<1>(m_table.data(), values, count, target);
    case 3:
      return LookUpPixels<3>(m_table.data(), values, count, target);
    default:
      return LookUpPixels<4>(m_table.data(), values, count, target);
  }
}

}  // namespace Tavrenna
