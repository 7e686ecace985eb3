/*
 * Converts bytes to padded Base64 text and back. Both directions shift input into the low end of
 * an unsigned accumulator, and `pending` counts the low bits not yet written out. Bits already
 * used stay above those and are cut off by a remainder or by narrowing to a byte, so they may run
 * out of the top.
 */
#include <tavip/platform/runtime/base64.h>
#include <tavip/platform/runtime/text.h>

namespace Tavrenna {
namespace {

constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kDigitBits = 6;
constexpr std::size_t kGroupDigits = 4;

}  // namespace

std::string FormatBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  unsigned bits = 0;
  int pending = 0;
  for (const std::uint8_t byte : bytes) {
    bits = bits << 8 | byte;
    for (pending += 8; pending >= kDigitBits; pending -= kDigitBits) {
      // The remainder by 64 keeps six bits: for a first byte of 0x4D, 77 >> 2 is 19, a 'T', and
      // two bits wait.
      text += kDigits[(bits >> (pending - kDigitBits)) % kDigits.size()];
    }
  }
  if (pending > 0) text += kDigits[(bits << (kDigitBits - pending)) % kDigits.size()];
  while (text.size() % kGroupDigits != 0) text += '=';
  return text;
}

std::optional<std::vector<std::uint8_t>> ParseBase64(std::string_view text) {
  std::string digits;
  for (const std::string_view piece : Split(text, kWhiteSpace)) digits += piece;
  if (digits.size() % kGroupDigits != 0) return std::nullopt;
  // A third '=' stays in the digits and fails the lookup below.
  for (int padding = 0; padding < 2 && digits.ends_with('='); ++padding) digits.pop_back();

  std::vector<std::uint8_t> bytes;
  unsigned bits = 0;
  int pending = 0;
  for (const char digit : digits) {
    const std::size_t value = kDigits.find(digit);
    if (value == kDigits.npos) return std::nullopt;
    bits = bits << kDigitBits | value;
    pending += kDigitBits;
    if (pending >= 8) bytes.push_back(bits >> (pending -= 8));
  }
  return bytes;
}

}  // namespace Tavrenna
