// The decoders, which turn a scan line (see scan_line.h) into text.
//
// Each returns the length of the text, which it has then written to the buffer with a NUL after it,
// or 0, leaving the buffer alone: when the line is not a sound symbol of its kind, when the text is
// not of the required length, and when it does not fit. A decoder that does not find its start at
// the beginning of the line reverses the line, looks again, and leaves it so. Any line is safe.
#pragma once

#include <cstdint>
#include <span>

#include <tavip/kit/barcode/barcode_types.h>
#include <tavip/kit/barcode/scan_line.h>
#include <tavip/kit/barcode/symbologies.h>

namespace Ostrem {

struct DecodeRequest {
  std::span<char> text;
  int requiredLength = 0;  // as in tag_BARCODEPARAMS
  int options = 0;
};

using Decoder = int(tag_RUNLIST& line, int merged, const DecodeRequest& request);

// These class each element as narrow or wide. None of them has a check character.
Decoder DecodeCodabar, DecodeCode39, DecodeInterleaved25;

// These measure edge sums in modules.
Decoder DecodeCode128, DecodeCode93;
Decoder DecodeEan13, DecodeUpcA, DecodeEan8, DecodeUpcE, DecodeAddOn2, DecodeAddOn5;

// A symbol of two halves with `digitCount` digits in all, 8 or 12. With `hasFirstDigit` the sets of
// the left digits spell one more, which goes in front.
int DecodeEanUpc(tag_RUNLIST& line, int merged, const DecodeRequest& request, int digitCount,
                 bool hasFirstDigit);

// An element is wide when it exceeds the threshold for its colour.
struct WidthThresholds {
  SummedWidth bar = 0;
  SummedWidth space = 0;
};

// The character that `elements` begin with, or 0 when there is none or they end too soon.
std::uint8_t MatchCodabarChar(Elements elements, const WidthThresholds& thresholds, int merged);
std::uint8_t MatchCode39Char(Elements elements, const WidthThresholds& thresholds, int merged);
std::uint8_t MatchCodabarCharByEdges(Elements elements, SummedWidth module, int merged);
std::uint8_t MatchCode39CharByEdges(Elements elements, SummedWidth module, int merged);
std::uint8_t MatchI25Digit(Elements pair, SummedWidth threshold, bool ofBars, int merged);
std::uint8_t MatchEanDigit(Elements elements, SummedWidth module, SummedWidth digitWidth,
                           const EanTable& set, int merged);

// Likewise the value of the character, or kNoValue. These need the bar after it as well.
inline constexpr std::uint8_t kNoValue = 255;
std::uint8_t MatchCode128Char(Elements elements, SummedWidth tenModules);
std::uint8_t MatchCode93Char(Elements elements, SummedWidth module);

bool IsI25Start(Elements elements, const WidthThresholds& thresholds, int merged);
bool IsI25Stop(Elements elements, const WidthThresholds& thresholds, int merged);

// The rarest width, and of those the least, in the middle third of the widths that the elements
// with this tag have. 0 when there are none.
SummedWidth BarWidthThreshold(Elements line, int tag, int merged);

}  // namespace Ostrem
