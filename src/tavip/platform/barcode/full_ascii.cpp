/*
 * Turns shifted pairs into ASCII characters and back through one table, in which a letter's
 * distance from A is the index of the character it stands for. Decoding gives up at the first
 * malformed pair, while spelling tries the plain set first, so that $ stays a single character.
 */
#include <algorithm>

#include <tavip/platform/barcode/full_ascii.h>

namespace Tavrenna {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kPlainSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

struct Shift {
  char character;
  std::string_view letters;  // What A to Z stand for after it.
};

// The % entry needs its sv suffix, since a plain literal would end at the NUL that %U stands for.
constexpr Shift kShifts[] = {
    {'$', "\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17\20\21\22\23\24\25\26\27\30\31\32"},
    {'%', "\33\34\35\36\37;<=>?[\\]^_{|}~\177\0@`\177\177\177"sv},
    {'/', "!\"#$%&'()*+,-./0123456789:"},
    {'+', "abcdefghijklmnopqrstuvwxyz"}};

std::string Spell(char character) {
  if (kPlainSet.find(character) != kPlainSet.npos) return {character};
  for (const Shift& shift : kShifts) {
    // The first match wins: DEL stands four times under %, and is spelt %T.
    const std::size_t letter = shift.letters.find(character);
    if (letter != shift.letters.npos) return {shift.character, static_cast<char>('A' + letter)};
  }
  return {character};
}

}  // namespace

std::optional<std::string> DecodeFullAscii(std::string_view pairs) {
  std::string text;
  for (auto next = pairs.begin(); next != pairs.end(); ++next) {
    const auto shift = std::ranges::find(kShifts, *next, &Shift::character);
    if (shift == std::end(kShifts)) {
      text += *next;
    } else if (++next != pairs.end() && *next >= 'A' && *next <= 'Z') {
      text += shift->letters[*next - 'A'];
    } else {
      return std::nullopt;
    }
  }
  return text;
}

std::string SpellInCode93(std::string_view text) {
  std::string pairs;
  for (const char character : text) pairs += Spell(character);
  return pairs;
}

}  // namespace Tavrenna
