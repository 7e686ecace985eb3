// Reading a rectangle of any page in a pixel format of the reader's choice. A read context holds
// the options of such reads and serves one thread at a time. No function here throws.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <tavip/platform/page/page.h>

namespace Tavrenna {

struct TavmContextStruct;

// The columns left to right - 1 of the rows top to bottom - 1.
struct TavmRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool operator==(const TavmRect&) const = default;
};

// Format codes. What a value means does not depend on the photometric of the page that is read.
inline constexpr int kFormatBitonal = 0;           // 1 is black
inline constexpr int kFormatGrey4 = 0x3000000;     // 0 is black
inline constexpr int kFormatPalette4 = 0x3200000;  // see below
inline constexpr int kFormatGrey8 = 0x7000000;     // 0 is black
inline constexpr int kFormatPalette8 = 0x7200000;  // see below
inline constexpr int kFormatRgb24 = 0x7300000;
inline constexpr int kFormatBgr24 = 0x7700000;
// The palette formats deliver a palette page's own indexes where they fit. Otherwise they index a
// ramp from black to white for a grey page and a fixed palette for a colour page.

inline constexpr int kContextKindRead = 1;

// A flag of TavmReadRect: the page is being read piece by piece. It changes no pixel.
inline constexpr int kReadPiecewise = 0x8000;

// What lies outside the page: white unless one of these is set, of which the later one holds.
inline constexpr int kOptionFillWhite = 4099;  // 1 white, 0 black
inline constexpr int kOptionFillColor = 4148;  // see PackColor

// How grey and colour become kFormatBitonal (see binarize.h); by default levels below 128 are
// black. Brightness and contrast are 0 to 255 with 127 neutral.
inline constexpr int kOptionContrastRed = 1488;
inline constexpr int kOptionContrastGreen = 1489;
inline constexpr int kOptionContrastBlue = 1490;
inline constexpr int kOptionBrightnessRed = 1491;
inline constexpr int kOptionBrightnessGreen = 1492;
inline constexpr int kOptionBrightnessBlue = 1493;
inline constexpr int kOptionDither = 1507;
inline constexpr int kOptionThresholdType = 12800;
inline constexpr int kOptionThresholdMode = 12801;

// Reads are neither scaled, turned nor shifted: with any value of these but the one shown, they
// give kTavmErrUnsupported.
inline constexpr int kOptionOrientation = 274;  // 1
inline constexpr int kOptionXPosition = 286;    // 0
inline constexpr int kOptionYPosition = 287;    // 0
inline constexpr int kOptionXScale = 4096;      // kUnitScale
inline constexpr int kOptionYScale = 4097;      // kUnitScale
inline constexpr std::int32_t kUnitScale = 0x10001;

// These qualify scaling and so have no effect. Like any other option they are stored.
inline constexpr int kOptionKeepAspect = 4098;
inline constexpr int kOptionScaleToGrey = 4100;

// The caller owns the new context. `kind` is kContextKindRead.
TavStatus TavmCreateContext(TavmContextStruct** context, int kind);
TavStatus TavmFreeContext(TavmContextStruct* context);

// Every option holds one value, which is element `index` 0 of `count` 1; both are ignored.
TavStatus TavmSetContextOption(TavmContextStruct* context, int option, int index, int count,
                               std::int32_t value);
TavStatus TavmGetContextOption(const TavmContextStruct* context, int option, int index,
                               std::int32_t* value);

// Names the page that reads with a null page refer to; the context does not own it. Call it as
// (context, 0, page, 0, 1).
TavStatus TavmAttachContextPage(TavmContextStruct* context, int slot, const TavmPageStruct* page,
                                int index, int count);

// Writes the pixels of `rect` to `buffer`, each row starting on a byte; a nonzero `invert`
// complements every value. The rectangle may reach outside the page, and an empty one reads
// nothing. A reversed rectangle or too small a buffer gives ERR_BAD_ARGUMENT. `reserved` is 0.
TavStatus TavmReadRect(const TavmPageStruct* page, TavmContextStruct* context, int flags,
                       const TavmRect& rect, std::span<std::uint8_t> buffer, int reserved,
                       int invert, int formatCode);

struct TavmContextDeleter {
  void operator()(TavmContextStruct* context) const { TavmFreeContext(context); }
};
using TavmContextPtr = std::unique_ptr<TavmContextStruct, TavmContextDeleter>;

}  // namespace Tavrenna
