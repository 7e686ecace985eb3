// What a caller tells the barcode reader, and what it gets back.
#pragma once

#include <cstdint>

#include <tavip/kit/core/rect.h>

namespace Ostrem {

// One bit each, so that several make a mask.
enum BarCodeType : std::uint16_t {
  kBarCodeInterleaved25 = 1,
  kBarCodeCode39 = 2,
  kBarCodeCode128 = 4,
  kBarCodeCodabar = 8,
  kBarCodeUpcA = 16,
  kBarCodeEan8 = 32,
  kBarCodeCode93 = 64,
  kBarCodeUpcE = 128,
  kBarCodeEan13 = 256,
  kBarCodeAddOn2 = 512,
  kBarCodeAddOn5 = 1024,
};

// Bits of tag_BARCODEPARAMS::options. The passes run in this order.
inline constexpr std::uint16_t kPassHorizontal = 1;  // the bars stand upright
inline constexpr std::uint16_t kPassVertical = 2;    // the bars lie level
inline constexpr std::uint16_t kPassDiagonal = 4;    // the bars slant by about 6 degrees or more
inline constexpr std::uint16_t kAllPasses = kPassHorizontal | kPassVertical | kPassDiagonal;
// Codabar and Code 39 keep their start and stop characters, Code 128 gives its symbol values as
// bytes, and neither Code 39's full-ASCII pairs nor UPC-E are expanded.
inline constexpr std::uint16_t kBarCodeRawValues = 0x40;
// When the middle of a barcode cannot be read, all of it is tried, ten rows at a time.
inline constexpr std::uint16_t kBarCodeRetryInBands = 0x100;
// Code 128 and Code 93 are not checked, and a character that cannot be read becomes the byte 255.
inline constexpr std::uint16_t kBarCodeNoChecks = 0x200;

inline constexpr std::uint32_t kBarCodeParamsTag = 0x57BC017C;
inline constexpr int kLeastBarHeight = 40;
inline constexpr int kMaxBarCodeIterators = 5;
inline constexpr int kProgressBarCode = 91;  // the reader's operation code: see core/progress.h

// No text is longer, and no symbol of more characters is read.
inline constexpr int kMaxBarCodeLength = 99;

struct tag_BARCODEPARAMS {
  std::uint16_t options = 0;
  std::uint16_t typeMask = 0;        // 0: every type but the add-ons
  std::uint16_t requiredLength = 0;  // of the text; 0: any. EAN, UPC and add-ons ignore it.
  std::uint16_t minBarHeight = 0;    // in pixels; counts as at least kLeastBarHeight
  std::uint32_t structureTag = kBarCodeParamsTag;
  std::uint16_t smear = 0;  // about half the widest space to be bridged, in pixels; 0: 6
};

struct tag_BARCODE {
  std::int16_t left = 0;  // on the page, inclusive
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::uint16_t length = 0;      // of the text, which may itself hold NULs
  std::uint16_t type = 0;        // a BarCodeType
  std::uint16_t pass = 0;        // the one that found it
  std::uint16_t bufferSize = 0;  // set by the caller: the bytes of its text buffer

  constexpr tag_RECT Box() const { return {left, top, right, bottom}; }
};

}  // namespace Ostrem
