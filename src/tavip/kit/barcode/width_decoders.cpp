// Codabar, Code 39 and Interleaved 2 of 5 know two widths only. Half way between the narrowest and
// the widest element parts them whatever their ratio, and a threshold for bars apart from the one
// for spaces allows for ink that has spread.
#include <limits>
#include <map>
#include <string>

#include <tavip/kit/barcode/decoding.h>

namespace Ostrem {
namespace {

// Elements. Characters of Codabar and Code 39 have one more, the gap after them.
constexpr int kCodabarElements = 7;
constexpr int kCode39Elements = 9;
constexpr int kI25StartElements = 4;
// The five bars are one digit and the five spaces the next.
constexpr int kI25PairElements = 10;
constexpr int kI25StopElements = 3;

constexpr std::uint32_t kI25StartPattern = 0b0000;
constexpr std::uint32_t kI25StopPattern = 0b100;
// More bits than any pattern built here. 0 would not do, since it is the start pattern of
// Interleaved 2 of 5.
constexpr std::uint32_t kNoPattern = ~0u;

constexpr int kLeastCharacters = 3;  // start, one of data, stop
constexpr char kCode39StartStop = '*';
constexpr std::string_view kCode39Shifts = "$%+/";

class WidthRange {
 public:
  void Add(SummedWidth width) {
    m_narrowest = std::min(m_narrowest, width);
    m_widest = std::max(m_widest, width);
  }

  // A range to which nothing was added has its ends crossed and gives 0, which FindThresholds
  // takes for a failure.
  SummedWidth Middle() const { return m_narrowest <= m_widest ? (m_narrowest + m_widest) / 2 : 0; }

 private:
  SummedWidth m_narrowest = std::numeric_limits<SummedWidth>::max();
  SummedWidth m_widest = std::numeric_limits<SummedWidth>::min();
};

// Gaps between characters may have any width, so every element number `pitch` is left out.
std::optional<WidthThresholds> FindThresholds(Elements line, int merged,
                                              int pitch = std::numeric_limits<int>::max()) {
  WidthRange bars;
  WidthRange spaces;
  for (int i = 0; i < std::ssize(line); ++i) {
    // Even elements are bars. With a pitch of 8 the elements 7, 15 and so on are left out, which
    // are spaces; the default pitch leaves out none.
    if ((i + 1) % pitch != 0) (i % 2 == 0 ? bars : spaces).Add(WidthOf(line[i], merged));
  }
  if (bars.Middle() < 1 || spaces.Middle() < 1) return std::nullopt;
  return WidthThresholds{bars.Middle(), spaces.Middle()};
}

// A bit for each of `count` elements that lie `step` apart, 1 for wide.
std::uint32_t WidePattern(Elements elements, int count, const WidthThresholds& thresholds,
                          int merged, int step = 1) {
  // Tests the index of the last element to be read, so with a step of 2 nine elements are enough
  // for a count of five.
  if ((count - 1) * step >= std::ssize(elements)) return kNoPattern;
  std::uint32_t pattern = 0;
  for (int i = 0; i < count * step; i += step) {
    const SummedWidth threshold = i % 2 == 0 ? thresholds.bar : thresholds.space;
    // A width equal to the threshold is narrow, so where all have one width none is wide. Narrow,
    // narrow, wide, wide, narrow gives 00110.
    pattern = pattern << 1 | (WidthOf(elements[i], merged) > threshold);
  }
  return pattern;
}

// A symbology whose characters stand apart from each other.
struct DiscreteCode {
  int elements;
  decltype(&MatchCodabarChar) match;
  bool (*showsDirection)(std::uint8_t first);  // whether the line is read from its start
  std::string_view startsAndStops;
};

// Read backwards, no start or stop character matches anything: A, 0011010, turns into 0101100. Any
// match therefore shows the direction.
constexpr DiscreteCode kCodabar{kCodabarElements, MatchCodabarChar,
                                [](std::uint8_t first) { return first != 0; }, "ABCD"};
// A '*' read backwards is 001010010, which is a P, so a match alone is not enough here.
constexpr DiscreteCode kCode39{kCode39Elements, MatchCode39Char,
                               [](std::uint8_t first) { return first == kCode39StartStop; }, "*"};

// All characters of the symbol, start and stop included; none when it is not sound.
std::string ReadCharacters(const DiscreteCode& code, tag_RUNLIST& line, int merged) {
  const int pitch = code.elements + 1;
  // A gap adds no bar. Three characters of Code 39 are 29 elements with 15 bars, five for each.
  const int count = BarCount(line) / BarCount(code.elements);
  if (count * BarCount(code.elements) != BarCount(line)) return {};
  if (count < kLeastCharacters || count > kMaxBarCodeLength) return {};
  // Bars and gaps fall on the same places when the line is turned round, so the thresholds hold in
  // both directions.
  const auto thresholds = FindThresholds(line, merged, pitch);
  if (!thresholds) return {};

  const auto character = [&](int k) {
    return code.match(From(line, k * pitch), *thresholds, merged);
  };
  if (!InEitherDirection(line, merged, [&] { return code.showsDirection(character(0)); }))
    return {};
  std::string characters;
  for (int k = 0; k < count; ++k) {
    characters += character(k);
    if (characters.back() == 0) return {};
  }
  const auto delimits = [&](char c) { return code.startsAndStops.find(c) != std::string::npos; };
  return delimits(characters.front()) && delimits(characters.back()) ? characters : "";
}

std::string WithoutStartAndStop(const std::string& characters) {
  // ReadCharacters gives either nothing or at least three characters, so with the empty case apart
  // the length cannot wrap.
  return characters.empty() ? "" : characters.substr(1, characters.size() - 2);
}

// Empty when a shift character begins no pair.
std::string ExpandFullAscii(const std::string& characters) {
  std::string text;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    std::optional<char> code = characters[i];
    if (kCode39Shifts.find(*code) != std::string::npos) {
      // The second character is used up here, so the loop goes on after the pair: '+' and 'A'
      // become 'a'. A shift in last place has no partner and fails.
      code = ++i < characters.size() ? ExpandPair(*code, characters[i]) : std::nullopt;
    }
    if (!code) return {};
    text += *code;
  }
  return text;
}

}  // namespace

std::uint8_t MatchCodabarChar(Elements elements, const WidthThresholds& thresholds, int merged) {
  return FindCharacter(kCodabarTable, &CodabarTable::value_type::pattern,
                       WidePattern(elements, kCodabarElements, thresholds, merged));
}

std::uint8_t MatchCode39Char(Elements elements, const WidthThresholds& thresholds, int merged) {
  return FindCharacter(kCode39Table, &Code39Table::value_type::pattern,
                       WidePattern(elements, kCode39Elements, thresholds, merged));
}

// Works from the sums of neighbouring widths in modules and needs no thresholds. Seven elements
// give six sums.
std::uint8_t MatchCodabarCharByEdges(Elements elements, SummedWidth module, int merged) {
  return FindCharacter(kCodabarTable, &CodabarTable::value_type::edgeSums,
                       MeasureEdgeSums<kCodabarElements - 1>(elements, module, merged));
}

std::uint8_t MatchCode39CharByEdges(Elements elements, SummedWidth module, int merged) {
  return FindCharacter(kCode39Table, &Code39Table::value_type::edgeSums,
                       MeasureEdgeSums<kCode39Elements - 1>(elements, module, merged));
}

// The elements taken lie at even offsets from the first, so WidePattern looks only at its bar
// threshold. Passing the one threshold in both places makes that right for spaces too.
std::uint8_t MatchI25Digit(Elements pair, SummedWidth threshold, bool ofBars, int merged) {
  return FindCharacter(kInterleaved25Table, &DigitEntry::pattern,
                       WidePattern(From(pair, ofBars ? 0 : 1), kI25PairElements / 2,
                                   {threshold, threshold}, merged, /*step=*/2));
}

// From its other end a symbol begins narrow, narrow, wide, so the third element gives a wrong
// direction away.
bool IsI25Start(Elements elements, const WidthThresholds& thresholds, int merged) {
  return WidePattern(elements, kI25StartElements, thresholds, merged) == kI25StartPattern;
}

bool IsI25Stop(Elements elements, const WidthThresholds& thresholds, int merged) {
  return WidePattern(elements, kI25StopElements, thresholds, merged) == kI25StopPattern;
}

// Searches the middle third of the range of widths and returns the first width that no element
// has. If all occur, it takes the rarest, and the narrowest of equals. Widths of 10, 11 and 25 are
// searched from 15 to 20, and 15 is returned. When there is just one width, that is the result.
SummedWidth BarWidthThreshold(Elements line, int tag, int merged) {
  std::map<SummedWidth, int> counts;
  for (const tag_RUN& element : line) {
    if (element.tag == tag) ++counts[WidthOf(element, merged)];
  }
  if (counts.empty()) return 0;
  const SummedWidth narrowest = counts.begin()->first;
  const SummedWidth range = counts.rbegin()->first - narrowest;
  SummedWidth rarest = narrowest + range / 3;
  for (SummedWidth width = rarest; width <= narrowest + 2 * range / 3; ++width) {
    if (!counts.contains(width)) return width;
    if (counts[width] < counts[rarest]) rarest = width;
  }
  return rarest;
}

int DecodeCodabar(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  const std::string characters = ReadCharacters(kCodabar, line, merged);
  if (request.options & kBarCodeRawValues) return Deliver(characters, request);
  return Deliver(WithoutStartAndStop(characters), request);
}

int DecodeCode39(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  const std::string characters = ReadCharacters(kCode39, line, merged);
  // Raw values keep the '*' at both ends and leave shift pairs as they were read.
  if (request.options & kBarCodeRawValues) return Deliver(characters, request);
  return Deliver(ExpandFullAscii(WithoutStartAndStop(characters)), request);
}

int DecodeInterleaved25(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  // Start and stop have two bars each. Four digits make 4 + 20 + 3 = 27 elements with 14 bars,
  // which leaves ten, or two pairs.
  const int dataBars = BarCount(line) - BarCount(kI25StartElements + kI25StopElements);
  if (dataBars <= 0 || dataBars % BarCount(kI25PairElements) != 0) return 0;
  const auto thresholds = FindThresholds(line, merged);
  if (!thresholds) return 0;
  if (!InEitherDirection(line, merged, [&] { return IsI25Start(line, *thresholds, merged); })) {
    return 0;
  }

  std::string digits;
  // Taken only now, since the step above may have turned the line round.
  Elements rest = From(line, kI25StartElements);
  for (int pairs = dataBars / BarCount(kI25PairElements); pairs > 0; --pairs) {
    for (const bool ofBars : {true, false}) {
      digits += MatchI25Digit(rest, ofBars ? thresholds->bar : thresholds->space, ofBars, merged);
      if (digits.back() == 0) return 0;
    }
    rest = From(rest, kI25PairElements);
  }
  return IsI25Stop(rest, *thresholds, merged) ? Deliver(digits, request) : 0;
}

}  // namespace Ostrem
