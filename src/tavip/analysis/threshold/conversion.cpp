/*
 * Makes grey and bitonal copies of a page by giving MapStrips the format to read strips in, the
 * format of the new page and, for bitonal, a function that packs each strip.
 */
#include <algorithm>

#include <tavip/analysis/threshold/conversion.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/framework/bridge/strip_walk.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

// A set bit is white here, which is why PackAbove sets the bits of light pixels.
constexpr PageFormat kWhiteIsOnePage{1, 1, kPhotometricBlackIsZero};

// Packs the strip's RGB rows into its own first bytes; writing never overtakes reading.
void PackAbove(int threshold, Strip& strip) {
  const std::uint8_t* rgb = strip.pixels.data();
  std::size_t packed = 0;
  for (int row = 0; row < strip.Rows(); ++row) {
    for (int x = 0; x < strip.Width(); x += 8) {
      std::uint8_t bits = 0;
      // The last byte of a row may be partly filled: a width of 10 gives two bytes, the second
      // using its top two bits and leaving the rest 0.
      for (int bit = 0; bit < std::min(8, strip.Width() - x); ++bit, rgb += 3) {
        // The mean is cut to a whole number, so 100, 100 and 102 give 100, which is not above a
        // threshold of 100.
        bits |= ((rgb[0] + rgb[1] + rgb[2]) / 3 > threshold) << (7 - bit);
      }
      strip.pixels[packed++] = bits;
    }
  }
  strip.pixels = strip.pixels.first(packed);
}

}  // namespace

TavmPagePtr CThreshold::Grayscale(const TavmPageStruct* page) {
  const PageFormat format = GetPageFormat(page);
  if (format.bitsPerSample <= 8 && format.samplesPerPixel == 1 && format.IsGrey()) return nullptr;
  return MapStrips(page, {.format = kFormatGrey8}, kGreyPage);
}

TavmPagePtr CThreshold::Bitonal(const TavmPageStruct* page, std::uint8_t threshold) {
  return MapStrips(page, {.format = kFormatRgb24}, kWhiteIsOnePage,
                   [threshold](Strip& strip) { PackAbove(threshold, strip); });
}

}  // namespace TavIpLib
