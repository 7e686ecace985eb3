// EAN, UPC and their add-ons have a fixed number of digits, each of four elements and seven
// modules, so the count of elements says which of them a line can be and where its digits lie. A
// digit read backwards belongs to another set, which shows a line that is the wrong way round.
// Which set each left digit comes from spells one further digit: the first of an EAN-13, or a
// check.
#include <string>

#include <tavip/kit/barcode/decoding.h>

namespace Ostrem {
namespace {

// Elements.
constexpr int kDigitElements = 4;
constexpr int kGuardElements = 3;
constexpr int kCentreElements = 5;
constexpr int kUpcEStopElements = 6;
constexpr int kAddOnPitch = kDigitElements + 2;  // a space and a bar part its digits

// Modules of an add-on that are no digits.
constexpr int kAddOnGuardModules = 4;
constexpr int kAddOnSeparatorModules = 2;

constexpr int kUpcADigits = 12;
constexpr int kEan8Digits = 8;
constexpr int kUpcEDigits = 6;

struct Digits {
  std::string text;
  std::uint32_t parity = 0;  // a bit for each digit, the first highest: 1 for set B

  int operator[](int index) const { return text[index] - '0'; }
};

// Reads the digits of a line whose scale is known.
class DigitReader {
 public:
  DigitReader(const tag_RUNLIST& line, int merged, SummedWidth digitWidth)
      : m_line(line), m_merged(merged), m_digitWidth(digitWidth) {}

  // The digit at this element, or 0.
  std::uint8_t Match(int element, const EanTable& set) const {
    return MatchEanDigit(From(m_line, element), m_digitWidth / kEanModules, m_digitWidth, set,
                         m_merged);
  }

  // `count` digits from element `first` on, each of `set` or, with `allowSetB`, of set B.
  std::optional<Digits> Read(int first, int count, const EanTable& set, bool allowSetB,
                             int pitch = kDigitElements) const {
    Digits digits;
    for (int element = first; element < first + count * pitch; element += pitch) {
      std::uint8_t digit = Match(element, set);
      digits.parity = digits.parity << 1 | (digit == 0);
      if (digit == 0 && allowSetB) digit = Match(element, kEanSets.b);
      if (digit == 0) return std::nullopt;
      digits.text += digit;
    }
    return digits;
  }

 private:
  const tag_RUNLIST& m_line;
  int m_merged;
  SummedWidth m_digitWidth;
};

bool AcceptsBars(std::uint16_t threshold, SummedWidth bars, SummedWidth digitWidth) {
  if (threshold == 0) return true;
  const SummedWidth limit = (threshold & ~kEanBarsAbove) * digitWidth / kEanWholeWidth;
  return threshold & kEanBarsAbove ? bars > limit : bars <= limit;
}

// From the right, the digits count once and three times in turn, and must make whole tens.
bool EndsInCheckDigit(std::string_view digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 1 : 3);
  }
  return sum % 10 == 0;
}

// The last of the six digits says where the zeros of the UPC-A number were left out.
std::string ExpandUpcE(std::string_view d) {
  if (d[5] <= '2') return {'0', d[0], d[1], d[5], '0', '0', '0', '0', d[2], d[3], d[4]};
  if (d[5] == '3') return {'0', d[0], d[1], d[2], '0', '0', '0', '0', '0', d[3], d[4]};
  if (d[5] == '4') return {'0', d[0], d[1], d[2], d[3], '0', '0', '0', '0', '0', d[4]};
  return {'0', d[0], d[1], d[2], d[3], d[4], '0', '0', '0', '0', d[5]};
}

// These symbols have the length of their kind, whatever is required of others.
int DeliverDigits(std::string_view digits, const DecodeRequest& request) {
  return Deliver(digits, {.text = request.text});
}

int DecodeAddOn(tag_RUNLIST& line, int merged, const DecodeRequest& request, int count,
                std::uint32_t (*parityOf)(const Digits&)) {
  const int elements = kGuardElements + (count - 1) * kAddOnPitch + kDigitElements;
  if (BarCount(line) != BarCount(elements)) return 0;
  const int modules =
      kAddOnGuardModules + count * kEanModules + (count - 1) * kAddOnSeparatorModules;
  const SummedWidth module = WidthOf(line.front(), line.back(), merged) / modules;
  const DigitReader reader(line, merged, kEanModules * std::max<SummedWidth>(module, 1));

  std::optional<Digits> digits;
  const bool read = InEitherDirection(line, merged, [&] {
    digits = reader.Read(kGuardElements, count, kEanSets.a, /*allowSetB=*/true, kAddOnPitch);
    return digits && digits->parity == parityOf(*digits);
  });
  return read ? DeliverDigits(digits->text, request) : 0;
}

}  // namespace

std::uint8_t MatchEanDigit(Elements elements, SummedWidth module, SummedWidth digitWidth,
                           const EanTable& set, int merged) {
  if (elements.size() < kDigitElements) return 0;
  const auto sums = MeasureEdgeSums<kDigitElements - 1>(elements, module, merged);
  SummedWidth bars = 0;
  for (const tag_RUN& element : elements.first(kDigitElements)) {
    if (element.tag == kBarTag) bars += WidthOf(element, merged);
  }
  for (const EanEntry& digit : set) {
    if (digit.edgeSums == sums && AcceptsBars(digit.barThreshold, bars, digitWidth)) {
      return digit.character;
    }
  }
  return 0;
}

int DecodeEanUpc(tag_RUNLIST& line, int merged, const DecodeRequest& request, int digitCount,
                 bool hasFirstDigit) {
  if (digitCount < 1 || digitCount > kMaxBarCodeLength) return 0;
  const int halfElements = digitCount * kDigitElements / 2;
  const int left = kGuardElements;
  const int right = left + halfElements + kCentreElements;
  if (BarCount(line) != BarCount(right + halfElements + kGuardElements)) return 0;
  const SummedWidth span = StartToStart(line[left], line[left + halfElements]) +
                           StartToStart(line[right], line[right + halfElements]);
  if (span < kEanModules * digitCount) return 0;
  const DigitReader reader(line, merged, span / digitCount);
  if (!InEitherDirection(line, merged, [&] { return reader.Match(left, kEanSets.a) != 0; }))
    return 0;

  const auto leftHalf = reader.Read(left, digitCount / 2, kEanSets.a, hasFirstDigit);
  const auto rightHalf = reader.Read(right, digitCount / 2, kEanSets.c, /*allowSetB=*/false);
  if (!leftHalf || !rightHalf) return 0;
  std::string digits;
  if (hasFirstDigit) {
    digits += FindCharacter(kEan13FirstDigits, &DigitEntry::pattern, leftHalf->parity);
    if (digits[0] == 0) return 0;
  }
  digits += leftHalf->text + rightHalf->text;
  return EndsInCheckDigit(digits) ? DeliverDigits(digits, request) : 0;
}

int DecodeEan13(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  return DecodeEanUpc(line, merged, request, kUpcADigits, /*hasFirstDigit=*/true);
}

int DecodeUpcA(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  return DecodeEanUpc(line, merged, request, kUpcADigits, /*hasFirstDigit=*/false);
}

int DecodeEan8(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  return DecodeEanUpc(line, merged, request, kEan8Digits, /*hasFirstDigit=*/false);
}

int DecodeUpcE(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  constexpr int kStop = kGuardElements + kUpcEDigits * kDigitElements;
  if (BarCount(line) != BarCount(kStop + kUpcEStopElements)) return 0;
  // Its two guards differ, so each direction needs a measurement of its own.
  const auto span = [&] { return StartToStart(line[kGuardElements], line[kStop]); };
  const auto reader = [&] { return DigitReader(line, merged, span() / kUpcEDigits); };
  const auto starts = [&] { return reader().Match(kGuardElements, kEanSets.b) != 0; };
  if (span() < kEanModules * kUpcEDigits || !InEitherDirection(line, merged, starts)) return 0;

  const auto six = reader().Read(kGuardElements, kUpcEDigits, kEanSets.a, /*allowSetB=*/true);
  if (!six) return 0;
  const char check = FindCharacter(kUpcECheckDigits, &DigitEntry::pattern, six->parity);
  const std::string expanded = ExpandUpcE(six->text) + check;
  if (check == 0 || !EndsInCheckDigit(expanded)) return 0;
  const bool raw = request.options & kBarCodeRawValues;
  return DeliverDigits(raw ? "0" + six->text + check : expanded, request);
}

int DecodeAddOn2(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  return DecodeAddOn(line, merged, request, 2,
                     [](const Digits& d) -> std::uint32_t { return (10 * d[0] + d[1]) % 4; });
}

int DecodeAddOn5(tag_RUNLIST& line, int merged, const DecodeRequest& request) {
  return DecodeAddOn(line, merged, request, 5, [](const Digits& d) {
    return kAddOn5CheckDigits[(3 * (d[0] + d[2] + d[4]) + 9 * (d[1] + d[3])) % 10].pattern;
  });
}

}  // namespace Ostrem
