// Code 128 and Code 93 are built alike: characters of three bars and three spaces, and one more bar
// at the end. The number of bars therefore gives the number of characters, that gives the width of
// a module, and each character is known by its edge sums.
#include <string>
#include <vector>

#include <tavip/kit/barcode/decoding.h>

namespace Ostrem {
namespace {

constexpr int kCharacterElements = 6;
constexpr int kCharacterBars = 3;

constexpr int kCode128LeastCharacters = 4;  // start, one of data, check, stop
constexpr int kCode128LastBarModules = 2;
constexpr int kCode128Modulus = 103;
constexpr int kCode128FirstStartValue = 103;
constexpr int kCode128StopValue = 106;
constexpr int kCode128Precision = 10;  // its module is measured in tenths

constexpr int kCode93LeastCharacters = 5;  // start, one of data, two checks, stop
constexpr int kCode93Modulus = 47;
constexpr int kCode93StartStopValue = 47;
constexpr int kCode93MaxWeightC = 20;
constexpr int kCode93MaxWeightK = 15;

using Values = std::span<const std::uint8_t>;

// 0 when the bars make no whole number of characters, or too few or too many.
int CharacterCount(const tag_RUNLIST& line, int least) {
  const int count = (BarCount(line) - 1) / kCharacterBars;
  const bool whole = count * kCharacterBars + 1 == BarCount(line);
  return whole && count >= least && count <= kMaxBarCodeLength ? count : 0;
}

// `module` is `precision` times as wide as a module.
template <typename Table>
std::uint8_t MatchValue(const Table& table, Elements elements, SummedWidth module, int precision) {
  if (elements.size() <= kCharacterElements) return kNoValue;
  EdgeSums<kCharacterElements - 1> sums;
  for (std::size_t i = 0; i < sums.size(); ++i) {
    sums[i] = InModules(StartToStart(elements[i], elements[i + 2]) * precision, module);
  }
  const auto entry = std::ranges::find(table, sums, &Table::value_type::edgeSums);
  return entry != table.end() ? entry - table.begin() : kNoValue;
}

std::vector<std::uint8_t> ReadValues(Elements line, int count, SummedWidth module,
                                     decltype(&MatchCode93Char) match) {
  std::vector<std::uint8_t> values(count);
  for (int k = 0; k < count; ++k) values[k] = match(From(line, k * kCharacterElements), module);
  return values;
}

bool AllAreKnown(Values values) {
  return std::ranges::find(values, kNoValue) == values.end();
}

bool IsCode128Start(int value) {
  return value >= kCode128FirstStartValue && value < kCode128StopValue;
}

bool IsSoundCode128(Values values, SummedWidth lastBar, SummedWidth tenModules) {
  const std::size_t check = values.size() - 2;
  std::size_t sum = values[0];
  for (std::size_t i = 1; i < check; ++i) sum += values[i] * i;
  // Unlike the edge sums, a bar that lies half way is rounded down: it has gained from ink spread.
  const SummedWidth lastModules = (lastBar * kCode128Precision + (tenModules - 1) / 2) / tenModules;
  return AllAreKnown(values) && sum % kCode128Modulus == values[check] &&
         values.back() == kCode128StopValue && lastModules == kCode128LastBarModules;
}

// In the order of their start values and of their kCode128Code functions.
enum class CodeSet { kA, kB, kC };

// One character or two; a 0 in second place is none.
std::array<std::uint8_t, 2> Code128Characters(std::uint8_t value, CodeSet set) {
  if (value == kNoValue) return {kNoValue, set == CodeSet::kC ? kNoValue : std::uint8_t{0}};
  const Code128Entry& entry = kCode128Table[value];
  if (set == CodeSet::kC) return entry.setC;
  return {set == CodeSet::kA ? entry.setA : entry.setB, 0};
}

// `values` are the start and the data.
std::string Code128Text(Values values) {
  std::string text;
  auto set = static_cast<CodeSet>(values[0] - kCode128FirstStartValue);
  std::optional<CodeSet> afterShift;
  for (const std::uint8_t value : values.subspan(1)) {
    const auto [first, second] = Code128Characters(value, set);
    if (first == kCode128Shift) {
      afterShift = afterShift.value_or(set);
      set = set == CodeSet::kA ? CodeSet::kB : CodeSet::kA;
    } else if (first >= kCode128CodeA && first <= kCode128CodeC) {
      set = static_cast<CodeSet>(first - kCode128CodeA);
    } else {
      text += first;
      if (second != 0) text += second;
      set = afterShift.value_or(set);
      afterShift.reset();
    }
  }
  return text;
}

// Whether the last of `values` is the check character of the others.
bool EndsInCode93Check(Values values, int maxWeight) {
  const int count = static_cast<int>(values.size()) - 1;
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += values[count - 1 - i] * (i % maxWeight + 1);
  return sum % kCode93Modulus == values.back();
}

bool IsSoundCode93(Values values, SummedWidth lastBar, SummedWidth module) {
  const Values checked = values.subspan(1, values.size() - 2);
  return AllAreKnown(values) && values.back() == kCode93StartStopValue &&
         InModules(lastBar, module) == 1 &&
         EndsInCode93Check(checked.first(checked.size() - 1), kCode93MaxWeightC) &&
         EndsInCode93Check(checked, kCode93MaxWeightK);
}

std::uint8_t Code93Character(std::uint8_t value) {
  return value == kNoValue ? kNoValue : kCode93Table[value].character;
}

// A shift that begins no pair is dropped if `lenient`, and otherwise leaves no text at all.
std::string Code93Text(Values data, bool lenient) {
  std::string text;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const std::uint8_t character = Code93Character(data[i]);
    const std::uint8_t next = i + 1 < data.size() ? Code93Character(data[i + 1]) : 0;
    const bool isShift = character > kCode93Special && character != kNoValue;
    if (!isShift || next == kNoValue) {
      text += character;
    } else if (const auto code = ExpandPair(character - kCode93Special, next)) {
      text += *code;
      ++i;
    } else if (!lenient) {
      return {};
    }
  }
  return text;
}

}  // namespace

std::uint8_t MatchCode128Char(Elements elements, SummedWidth tenModules) {
  return MatchValue(kCode128Table, elements, tenModules, kCode128Precision);
}

std::uint8_t MatchCode93Char(Elements elements, SummedWidth module) {
  return MatchValue(kCode93Table, elements, module, 1);
}

int DecodeCode128(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  const int count = CharacterCount(line, kCode128LeastCharacters);
  if (count == 0) return 0;
  const SummedWidth tenModules = WidthOf(line.front(), line.back(), merged) * kCode128Precision /
                                 (kCode128Modules * count + kCode128LastBarModules);
  const auto starts = [&] { return IsCode128Start(MatchCode128Char(line, tenModules)); };
  if (tenModules < 1 || !InEitherDirection(line, merged, starts)) return 0;

  const auto values = ReadValues(line, count, tenModules, MatchCode128Char);
  const SummedWidth lastBar = WidthOf(line[count * kCharacterElements], merged);
  if (!(request.options & kBarCodeNoChecks) && !IsSoundCode128(values, lastBar, tenModules))
    return 0;
  if (values.size() > request.text.size()) return 0;
  if (request.options & kBarCodeRawValues) {
    return Deliver(std::string(values.begin(), values.end()), request);
  }
  return Deliver(Code128Text(Values(values).first(count - 2)), request);
}

int DecodeCode93(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  const int count = CharacterCount(line, kCode93LeastCharacters);
  if (count == 0) return 0;
  const SummedWidth module = StartToStart(line.front(), line.back()) / (kCode93Modules * count);
  const auto starts = [&] { return MatchCode93Char(line, module) == kCode93StartStopValue; };
  if (module < 1 || !InEitherDirection(line, merged, starts)) return 0;

  const auto values = ReadValues(line, count, module, MatchCode93Char);
  const SummedWidth lastBar = WidthOf(line[count * kCharacterElements], merged);
  const bool lenient = request.options & kBarCodeNoChecks;
  if (!lenient && !IsSoundCode93(values, lastBar, module)) return 0;
  return Deliver(Code93Text(Values(values).subspan(1, count - 4), lenient), request);
}

}  // namespace Ostrem
