/*
 * Tests the barcode decoders without any image. Zint or a hand-made table of values gives a symbol
 * as a string of modules, LineOf turns that into the list of runs a scan would yield, and Decode
 * hands it to one decoder with a buffer, a required length and options. Read does so three times,
 * to check that direction and spread ink change nothing. Further tests go to the matchers that
 * tell single characters by their edges, and to the threshold between bar widths.
 */
#include <algorithm>
#include <numeric>

#include <gmock/gmock.h>

#include <tavip/kit/barcode/decoders.h>

#include "support/kit_barcodes.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using namespace std::string_literals;

// The lines imitate a scan whose positions go in steps of 5. A module is four such steps, so a
// quarter and a half module are whole numbers, 5 and 10.
constexpr int kMerged = 5;
constexpr int kModule = 4 * kMerged;

// In the order of SampleSymbols.
constexpr Decoder* kDecoders[] = {DecodeInterleaved25, DecodeCode39, DecodeCode128, DecodeCodabar,
                                  DecodeUpcA,          DecodeEan8,   DecodeCode93,  DecodeUpcE,
                                  DecodeEan13,         DecodeAddOn2, DecodeAddOn5};

// Every bar takes `spread` from the space after it.
tag_RUNLIST LineOf(const std::string& modules, int spread = 0) {
  // A run ends one step before the next begins. Two black modules and a white one give a bar 0 to
  // 35 and a space 40 to 55; with a spread of 5 the bar ends at 40 and the space begins at 45.
  tag_RUNLIST line;
  for (int from = 0, to = 0; from < std::ssize(modules); from = to) {
    const bool bar = modules[from] == '#';
    // For the last run the search finds nothing and gives npos, which min cuts back to the size.
    to = std::min(modules.find_first_not_of(modules[from], from), modules.size());
    line.push_back({from * kModule + (bar ? 0 : spread),
                    to * kModule + (bar ? spread : 0) - kMerged, bar ? kBarTag : kSpaceTag});
  }
  return line;
}

std::string Zint(const std::string& symbology, const std::string& text) {
  return ZintModules("--binary -b " + symbology, text)[0];
}

std::string Decode(Decoder* decode, tag_RUNLIST line, int options = 0, int requiredLength = 0,
                   int bufferSize = 200) {
  std::vector<char> text(bufferSize, '?');
  // A length of 0 is a refusal and becomes an empty string. The string is built with its length,
  // as a text may hold zero characters of its own.
  const int length = decode(line, kMerged, {text, requiredLength, options});
  if (length > 0) {
    EXPECT_EQ(text.at(length), '\0');
  }
  return std::string(text.data(), length);
}

// The text that the symbol gives; the same from either end, and with ink that has spread.
std::string Read(Decoder* decode, const std::string& modules, int options = 0) {
  const std::string text = Decode(decode, LineOf(modules), options);
  // The same modules from the last to the first, as a scan of the symbol upside down would meet
  // them.
  EXPECT_EQ(Decode(decode, LineOf({modules.rbegin(), modules.rend()}), options), text);
  EXPECT_EQ(Decode(decode, LineOf(modules, kModule / 4), options), text);
  return text;
}

// A symbol of our own choice of values, which zint would not make.
std::string Code128Of(std::initializer_list<int> values) {
  std::string modules;
  for (const int value : values) {
    // The pattern is written from its highest bit down, a set bit being a bar.
    for (int bit = kCode128Modules - 1; bit >= 0; --bit) {
      modules += kCode128Table[value].pattern >> bit & 1 ? '#' : '.';
    }
  }
  // The bar of two modules that closes a Code 128 symbol after its stop pattern.
  return modules + "##";
}

TEST(BarcodeDecoders, ReadEveryAsciiCode) {
  for (const auto& [decode, symbology] : {std::pair{&DecodeCode39, "EXCODE39"},
                                          {DecodeCode93, "CODE93"},
                                          {DecodeCode128, "CODE128"}}) {
    // Groups of 32 keep the symbols short. In Code 39 a control code takes two characters, so that
    // a group needs up to 64 besides start and stop, well under the limit of 99.
    for (int first = 0; first < 128; first += 32) {
      std::string text(32, 0);
      std::iota(text.begin(), text.end(), first);
      std::string escaped = text;
      // Zint treats the backslash as an escape, so it is doubled in the data. It occurs once, in
      // the group from 64 to 95.
      if (const auto at = text.find('\\'); at != std::string::npos) escaped.insert(at, 1, '\\');
      EXPECT_EQ(Read(decode, Zint(symbology, escaped)), text) << symbology;
    }
  }
}

TEST(BarcodeDecoders, ReadEveryOtherCharacterAndForm) {
  // An empty text means that the decoder has to refuse the symbol. In Code 39 a $ that no letter
  // follows forms no character, and an EAN-13 number that begins with 4 is no UPC-A. Raw Code 128
  // gives the values themselves: start 105, 12, 0, then the check (105 + 1 * 12 + 2 * 0) % 103 =
  // 14 and the stop 106. UPC-E expands by its last digit: 123453 becomes 0, 123, five zeros, 45
  // and the check digit 1.
  const struct {
    Decoder* decode;
    std::string symbology, data, text;
    int options = 0;
  } cases[] = {
      {DecodeCodabar, "CODABAR", "A0123456789B", "0123456789"},
      {DecodeCodabar, "CODABAR", "C-$:/.+D", "C-$:/.+D", kBarCodeRawValues},
      {DecodeInterleaved25, "C25INTER", "01234567891032547698", "01234567891032547698"},
      {DecodeCode39, "CODE39", "$/+%", "*$/+%*", kBarCodeRawValues},
      {DecodeCode39, "CODE39", "%X%Y%Z", "\x7F\x7F\x7F"},
      {DecodeCode39, "CODE39", "$1", ""},
      {DecodeCode39, "CODE39", "A$", ""},
      {DecodeCode128, "CODE128", "ab\1cd", "ab\1cd"},                        // shift from B
      {DecodeCode128, "CODE128", "\1\2a\3\4", "\1\2a\3\4"},                  // shift from A
      {DecodeCode128, "CODE128", "ab123456\1\2\3cde", "ab123456\1\2\3cde"},  // B, C, A, B
      {DecodeCode128, "CODE128",
       "\1\2"
       "123456ab\1\2\3",
       "\1\2"
       "123456ab\1\2\3"},                             // A, C, B, A
      {DecodeCode128, "CODE128", "a\xE9", "a\x83i"},  // FNC4
      {DecodeCode128, "CODE128 --init", "a",
       "\x82"
       "a"},  // FNC3
      {DecodeCode128, "GS1_128", "[20]12",
       "\x80"
       "2012"},  // FNC1
      {DecodeCode128, "CODE128", "1200", "\x69\x0C\x00\x0E\x6A"s, kBarCodeRawValues},
      {DecodeEan13, "UPCA", "03600029145", "0036000291452"},
      {DecodeUpcA, "EANX", "400638133393", ""},
      {DecodeUpcE, "UPCE", "425261", "04252614", kBarCodeRawValues},
      {DecodeUpcE, "UPCE", "123453", "012300000451"},
      {DecodeUpcE, "UPCE", "123454", "012340000053"},
      {DecodeUpcE, "UPCE", "123457", "012345000072"},
  };
  for (const auto& [decode, symbology, data, text, options] : cases) {
    EXPECT_EQ(Read(decode, Zint(symbology, data), options), text) << symbology << ' ' << data;
  }
}

TEST(BarcodeDecoders, ReadEveryPairOfDigitsInCode128) {
  for (int first = 0; first < 100; first += 25) {
    std::string digits;
    // Adding 100 and dropping the first digit keeps the leading zero: 7 becomes 107 and then 07.
    for (int pair = first; pair < first + 25; ++pair)
      digits += std::to_string(100 + pair).substr(1);
    EXPECT_EQ(Read(DecodeCode128, Zint("CODE128", digits)), digits);
  }
}

// Over the ten rounds each digit comes up in each set, and so does each parity pattern.
TEST(BarcodeDecoders, ReadEveryDigitAndParityOfTheEanFamily) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    // The first digit of an EAN-13 number chooses the parity pattern of the left half, so this
    // string goes through the patterns. The next one keeps the 1 in front, whose pattern mixes
    // both left sets, and runs each digit through them.
    const std::string ean = std::string(12, digit);
    const std::string parities = "1"s.append(11, digit);
    for (const std::string& data : {ean, parities}) {
      // Zint appends a check digit, which is cut off before comparing.
      EXPECT_EQ(Read(DecodeEan13, Zint("EANX", data)).substr(0, 12), data);
    }
    const std::string upcE = "1234"s + digit + '1';
    // The raw form is the number system 0, the six digits and the check digit; the last is dropped
    // here.
    EXPECT_EQ(Read(DecodeUpcE, Zint("UPCE", upcE), kBarCodeRawValues).substr(0, 7), '0' + upcE);
    // The parity of a two-digit add-on follows from its value modulo 4, and 30 to 39 give all four
    // remainders.
    EXPECT_EQ(Read(DecodeAddOn2, Zint("EANX", "3"s + digit)), "3"s + digit);
    EXPECT_EQ(Read(DecodeAddOn5, Zint("EANX", "5249"s + digit)), "5249"s + digit);
  }
}

TEST(BarcodeDecoders, RefuseWhatFailsItsCheckUnlessToldNotToLook) {
  // Each symbol gets one character of another that differs from it there.
  const auto spliced = [](const char* symbology, const char* a, const char* b, int from,
                          int count) {
    return Zint(symbology, a).replace(from, count, Zint(symbology, b), from, count);
  };
  // A character takes 11 modules, so the one at 22 follows the start and the A: the B becomes an X
  // while the check still belongs to ABC.
  const std::string code128 = spliced("CODE128", "ABC", "AXC", 22, 11);
  const std::string code93 = spliced("CODE93", "ABC", "AXC", 18, 9);
  EXPECT_EQ(Read(DecodeCode128, code128), "");
  EXPECT_EQ(Read(DecodeCode128, code128, kBarCodeNoChecks), "AXC");
  EXPECT_EQ(Read(DecodeCode93, code93), "");
  EXPECT_EQ(Read(DecodeCode93, code93, kBarCodeNoChecks), "AXC");
  // Characters of 9 modules: start, A, B, C and the first check end at 45, where the second check
  // begins.
  EXPECT_EQ(Read(DecodeCode93, spliced("CODE93", "ABC", "AXC", 45, 9)), "") << "only K is wrong";
  EXPECT_EQ(Read(DecodeEan8, spliced("EANX", "9638507", "9738507", 10, 7)), "");
  EXPECT_EQ(Read(DecodeUpcE, spliced("UPCE", "425261", "525261", 3, 7)), "");
  EXPECT_EQ(Read(DecodeAddOn2, spliced("EANX", "12", "20", 4, 7)), "");
  EXPECT_EQ(Read(DecodeAddOn5, spliced("EANX", "52495", "62495", 4, 7)), "");

  const std::string interleaved = Zint("C25INTER", "123456");
  // The last four modules give way to a narrow space and a narrow bar, so the line no longer ends
  // in the stop pattern.
  const std::string noStop = interleaved.substr(0, interleaved.size() - 4) + ".#";
  EXPECT_EQ(Decode(DecodeInterleaved25, LineOf(noStop)), "");
}

TEST(BarcodeDecoders, KeepAnUnreadableCharacterAs255WithoutChecks) {
  // Replaces the second of three digit pairs by a pattern that no character has. One character
  // stands for two digits here, so two bytes of 255 take its place.
  const std::string code128 = Zint("CODE128", "123456").replace(22, 11, "#.#.#......");
  EXPECT_EQ(Read(DecodeCode128, code128), "");
  EXPECT_EQ(Read(DecodeCode128, code128, kBarCodeNoChecks),
            "12\xFF\xFF"
            "56");
  // The b is a shift followed by B, and it is the B that is spoilt. The shift then shows by
  // itself, as 0xAB, which is + with the top bit set.
  const std::string code93 = Zint("CODE93", "AbC").replace(27, 9, "####.#.#.");
  EXPECT_EQ(Read(DecodeCode93, code93, kBarCodeNoChecks),
            "A\xAB\xFF"
            "C");
}

TEST(BarcodeDecoders, AShiftAfterAShiftStillReturnsToTheFirstSet) {
  EXPECT_EQ(
      Read(DecodeCode128, Code128Of({104, 98, 98, 65, 65, 98, 65, 65, 0, 106}), kBarCodeNoChecks),
      "aa\1a");
}

TEST(BarcodeDecoders, HeedTheBufferAndTheRequiredLength) {
  for (std::size_t i = 0; i < std::size(kDecoders); ++i) {
    // Pairs decoder and sample by index, so kDecoders has to keep the order of SampleSymbols.
    const auto& [type, text, modules] = SampleSymbols()[i];
    const tag_RUNLIST line = LineOf(modules[0]);
    const int length = text.size();
    // Rests on the numeric order of the type constants: from kBarCodeUpcA up, all but Code 93 have
    // a fixed length and disregard the required one.
    const bool fixedLength = type >= kBarCodeUpcA && type != kBarCodeCode93;
    // Code 128 wants room for its start, check and stop.
    EXPECT_EQ(Decode(kDecoders[i], line, 0, length, length + (type == kBarCodeCode128 ? 3 : 1)),
              text);
    // A buffer just as long as the text has no room for the closing zero.
    EXPECT_EQ(Decode(kDecoders[i], line, 0, 0, length), "") << text;
    EXPECT_EQ(Decode(kDecoders[i], line, 0, length + 1), fixedLength ? text : "");
  }
}

TEST(BarcodeDecoders, ReadNoSymbolOfMoreThan99Characters) {
  // The start character with the narrow gap after it, 13 modules in all. The stop is the same
  // character without the gap, hence the 12 below.
  const std::string start = Zint("CODE39", "A").substr(0, 13);
  const auto symbol = [&](int count) {
    std::string modules = start;
    for (const std::string a = Zint("CODE39", "A").substr(13, 13); count > 0; --count) modules += a;
    return modules + start.substr(0, 12);
  };
  // The limit counts start and stop: 97 + 2 is 99 and still reads, 98 + 2 is too many.
  EXPECT_EQ(Read(DecodeCode39, symbol(97)), std::string(97, 'A'));
  EXPECT_EQ(Read(DecodeCode39, symbol(98)), "");
}

// Interleaved 2 of 5 may give the digits before the cut, as its stop looks like the beginning of
// many a pair of digits.
TEST(BarcodeDecoders, ReadNothingFromALineThatEndsEarly) {
  for (std::size_t i = 0; i < std::size(kDecoders); ++i) {
    const SampleSymbol& symbol = SampleSymbols()[i];
    const tag_RUNLIST line = LineOf(symbol.modules[0]);
    // Tries each cut, from no runs at all to all but the last.
    for (auto end = line.begin(); end != line.end(); ++end) {
      const std::string text = Decode(kDecoders[i], {line.begin(), end});
      if (symbol.type == kBarCodeInterleaved25) {
        EXPECT_TRUE(symbol.text.starts_with(text)) << text;
      } else {
        EXPECT_EQ(text, "") << symbol.text;
      }
    }
  }
}

TEST(BarcodeMatchers, KnowEveryWidthCodedCharacterByItsEdges) {
  const struct {
    const char* symbology;
    std::string characters;  // as the symbol has them, start and stop included
    decltype(&MatchCode39CharByEdges) match;
    // Runs from one character to the next, the gap included: nine and a gap in Code 39, seven and
    // a gap in Codabar.
    int pitch;
  } cases[] = {
      {"CODE39", "*1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*", MatchCode39CharByEdges, 10},
      {"CODABAR", "A0123456789-$:/.+B", MatchCodabarCharByEdges, 8},
      {"CODABAR", "C1D", MatchCodabarCharByEdges, 8}};
  for (const auto& [symbology, characters, match, pitch] : cases) {
    // Zint adds the asterisks of Code 39 by itself but wants the start and stop letters of Codabar
    // in the data.
    const std::string data =
        symbology == "CODE39"s ? characters.substr(1, characters.size() - 2) : characters;
    // Half a module of spread makes narrow bars half as wide again and halves narrow spaces. The
    // distance from one bar's beginning to the next stays the same, and likewise from end to end.
    const tag_RUNLIST line = LineOf(Zint(symbology, data), kModule / 2);
    for (std::size_t k = 0; k < characters.size(); ++k) {
      EXPECT_EQ(match(Elements(line).subspan(k * pitch), kModule, kMerged), characters[k])
          << symbology << k;
    }
  }
  const tag_RUNLIST code39 = LineOf(Zint("CODE39", "K"), kModule / 2);
  // Eight runs are too few for the nine of a character, and the answer is 0.
  EXPECT_EQ(MatchCode39CharByEdges(Elements(code39).first(8), kModule, kMerged), 0);
}

TEST(BarcodeMatchers, BarWidthThresholdIsTheRarestMiddleWidth) {
  // The space is there to be passed over, as the threshold is asked for bars.
  tag_RUNLIST line{{0, 99, kSpaceTag}};
  for (const int width : {2, 4, 4, 5, 6, 8}) line.push_back({1, width, kBarTag});
  // Among the middle widths 4 to 6, width 4 occurs twice and 5 and 6 once each, and the smaller of
  // the two wins. Widths 3 and 7 do not occur at all, yet lie too near the ends to be chosen.
  EXPECT_EQ(BarWidthThreshold(line, kBarTag, 1), 5);
  // Turns the bar of 6 into a second one of 5, so that 6 no longer occurs and becomes the rarest.
  line[5].end = 5;
  EXPECT_EQ(BarWidthThreshold(line, kBarTag, 1), 6);
}

}  // namespace
}  // namespace TavIpTest
