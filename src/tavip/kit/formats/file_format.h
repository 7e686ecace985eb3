// The file formats of the kit, and what their headers have in common.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/formats/file_result.h>

namespace Ostrem {

// The format code of an image. The four TIFF codes also name the coding of bare image data.
enum ImageFileFormat : int {
  kFormatByExtension = 0,  // when saving; any code not listed here means the same
  kFormatDcx = 2,
  kFormatBmp = 3,
  kFormatPcx = 4,
  kFormatTiff = 5,    // uncompressed
  kFormatTiffT4 = 6,  // CCITT T.4 ("Group 3"), one-dimensional, with EOL codes
  kFormatTiffT6 = 7,  // CCITT T.6 ("Group 4")
  kFormatTiffMh = 8,  // CCITT Modified Huffman
  kFormatPda = 9,     // uncompressed
  kFormatPdaT4 = 10,
  kFormatPdaT6 = 11,
};

constexpr bool IsTiffFormat(int format) {
  return format >= kFormatTiff && format <= kFormatTiffMh;
}

constexpr bool IsPdaFormat(int format) {
  return format >= kFormatPda && format <= kFormatPdaT6;
}

// Values of TIFF's FillOrder: the bit of a byte that comes first.
inline constexpr std::uint16_t kFirstPixelHigh = 1;
inline constexpr std::uint16_t kFirstPixelLow = 2;

// Values of TIFF's PhotometricInterpretation.
inline constexpr std::uint16_t kWhiteIsZero = 0;
inline constexpr std::uint16_t kBlackIsZero = 1;

// The photometric of the data that the kit writes in a coding.
constexpr std::uint16_t PhotometricWritten(int coding) {
  return coding == kFormatTiff ? kBlackIsZero : kWhiteIsZero;
}

// What a header says about its page, before any of it is trusted.
struct PageClaims {
  std::int64_t width;
  std::int64_t height;
  std::uint64_t horizontalDpi;
  std::uint64_t verticalDpi;
  int format;
};

// Fills a record without pixels. Returns 0, or kErrBadData for a size that no image can have.
ZrmResult DescribePage(const PageClaims& claims, tag_IMAGEREC& page);

}  // namespace Ostrem
