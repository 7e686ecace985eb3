// Feeds arbitrary scan lines to every barcode decoder and character matcher.
//
// After a few bytes of choices the input is either the elements themselves, with any positions and
// tags, or widths of one to four modules, among which sound symbols are there to be found.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include <tavip/kit/barcode/decoders.h>

namespace {

using namespace Ostrem;

// The leading bytes of the input fill this struct, and LineOf makes the rest into one line of
// elements. Each decoder gets its own copy of that line, and Decode aborts if the returned length
// and the text buffer disagree. The matchers run last on the same line; their results are ignored,
// so they only have to survive it.
struct Choices {
  std::uint8_t merged, module, bufferSize, requiredLength;
  std::uint8_t rawElements : 1, rawValues : 1, noChecks : 1, requireLength : 1;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

tag_RUNLIST LineOf(std::span<const std::uint8_t> bytes, const Choices& choices) {
  // For raw elements the division drops trailing bytes that do not fill a whole one.
  tag_RUNLIST line(choices.rawElements ? bytes.size() / sizeof(tag_RUN) : bytes.size());
  int x = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (choices.rawElements) {
      std::memcpy(&line[i], &bytes[i * sizeof(tag_RUN)], sizeof(tag_RUN));
    } else {
      // The low two bits give the modules and the top two add up to 3 pixels of unevenness. Byte
      // 70 with a module of 5 gives 3 * 5 + 1 = 16. With `merged` at 2 the element ends at x + 14,
      // yet the next one starts at x + 16.
      const int width = (bytes[i] % 4 + 1) * choices.module + bytes[i] / 64;
      line[i] = {x, x + width - choices.merged, i % 2 == 0 ? kBarTag : kSpaceTag};
      x += width;
    }
  }
  return line;
}

void Decode(Decoder* decode, tag_RUNLIST line, const Choices& choices) {
  constexpr char kUntouched = '?';
  std::vector<char> text(choices.bufferSize, kUntouched);
  const int length =
      decode(line, choices.merged,
             {text, choices.requireLength ? choices.requiredLength : 0,
              choices.rawValues * kBarCodeRawValues | choices.noChecks * kBarCodeNoChecks});
  Require(length >= 0 && length <= kMaxBarCodeLength);
  // Without a result the buffer must be as it was filled. With one, the length is compared with
  // the size first, so that the terminator is looked up inside the buffer.
  Require(length == 0 ? std::ranges::count(text, kUntouched) == std::ssize(text)
                      : length < std::ssize(text) && text[length] == '\0');
}

void Match(Elements line, int module, int merged) {
  MatchCodabarChar(line, {module, module}, merged);
  MatchCode39Char(line, {module, module}, merged);
  MatchCodabarCharByEdges(line, module, merged);
  MatchCode39CharByEdges(line, module, merged);
  MatchI25Digit(line, module, /*ofBars=*/false, merged);
  MatchEanDigit(line, module, kEanModules * module, kEanSets.b, merged);
  MatchCode128Char(line, 10 * module);
  MatchCode93Char(line, module);
  IsI25Stop(line, {module, module}, merged);
  BarWidthThreshold(line, kBarTag, merged);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices choices;
  if (size < sizeof choices) return 0;
  std::memcpy(&choices, data, sizeof choices);
  const tag_RUNLIST line = LineOf({data + sizeof choices, data + size}, choices);
  for (Decoder* decode :
       {DecodeCodabar, DecodeCode39, DecodeInterleaved25, DecodeCode128, DecodeCode93, DecodeEan13,
        DecodeUpcA, DecodeEan8, DecodeUpcE, DecodeAddOn2, DecodeAddOn5}) {
    Decode(decode, line, choices);
  }
  Match(line, choices.module, choices.merged);
  return 0;
}
