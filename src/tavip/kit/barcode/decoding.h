// The steps that the decoders have in common.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include <tavip/kit/barcode/decoders.h>

namespace Ostrem {

inline int BarCount(const tag_RUNLIST& line) {
  return BarCount(static_cast<int>(line.size()));
}

inline Elements From(Elements line, std::size_t index) {
  return line.subspan(std::min(index, line.size()));
}

// Whether `succeeds()` on the line as it is, or else after it has been reversed.
template <typename Attempt>
bool InEitherDirection(tag_RUNLIST& line, int merged, Attempt succeeds) {
  if (succeeds()) return true;
  ReverseScanLine(line, merged);
  return succeeds();
}

// The nearest whole number of modules; 0, which no pattern has, for what is no width at all.
constexpr std::uint32_t InModules(SummedWidth width, SummedWidth module) {
  if (module < 1) return 0;
  return std::clamp<SummedWidth>((width + module / 2) / module, 0, UINT32_MAX);
}

// The edge sums of the first kCount + 1 elements; zeros when there are fewer.
template <std::size_t kCount>
EdgeSums<kCount> MeasureEdgeSums(Elements elements, SummedWidth module, int merged) {
  EdgeSums<kCount> sums{};
  if (elements.size() <= kCount) return sums;
  for (std::size_t i = 0; i < kCount; ++i) {
    sums[i] = InModules(WidthOf(elements[i], elements[i + 1], merged), module);
  }
  return sums;
}

// The character of the first entry whose `field` is `wanted`, or 0.
template <typename Entry, std::size_t kSize, typename Field>
std::uint8_t FindCharacter(const std::array<Entry, kSize>& table, Field Entry::*field,
                           const Field& wanted) {
  const auto entry = std::ranges::find(table, wanted, field);
  return entry != table.end() ? entry->character : 0;
}

// The ASCII code that Code 39 and Code 93 spell with these two characters.
inline std::optional<char> ExpandPair(std::uint8_t shift, std::uint8_t second) {
  for (const FullAsciiPair& pair : kFullAsciiPairs) {
    if (pair.shift == shift && pair.second == second) return pair.code;
  }
  return std::nullopt;
}

// Hands the text over if it is as the request wants it, and returns what a decoder returns.
inline int Deliver(std::string_view text, const DecodeRequest& request) {
  const int length = static_cast<int>(text.size());
  if (request.requiredLength != 0 && length != request.requiredLength) return 0;
  if (length == 0 || length > kMaxBarCodeLength || text.size() >= request.text.size()) return 0;
  *std::ranges::copy(text, request.text.begin()).out = '\0';
  return length;
}

}  // namespace Ostrem
