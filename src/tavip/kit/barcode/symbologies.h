// The characters of the symbologies, as their standards define them.
//
// A pattern has its first element in the most significant bit that it uses. In the width-coded
// symbologies (Codabar, Code 39, Interleaved 2 of 5) a bit is an element, 1 for wide. In the
// module-coded ones a bit is a module, 1 for bar.
//
// An edge sum is the width of two neighbouring elements in modules, a wide element counting 2.
// Ink that spreads gives a bar what it takes from the space beside it, so it leaves the sums alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Ostrem {

// The width of one character.
inline constexpr int kCode128Modules = 11;
inline constexpr int kCode93Modules = 9;
inline constexpr int kEanModules = 7;

template <std::size_t kCount>
using EdgeSums = std::array<std::uint32_t, kCount>;

template <std::size_t kElements>
struct PatternEntry {
  std::uint32_t pattern = 0;
  std::uint8_t character = 0;
  EdgeSums<kElements - 1> edgeSums = {};
};

struct DigitEntry {
  std::uint32_t pattern = 0;
  std::uint8_t character = 0;
};

// How Code 39 and Code 93 spell an ASCII code. `second` is 0 where one character does it.
struct FullAsciiPair {
  std::uint8_t code = 0;
  std::uint8_t shift = 0;
  std::uint8_t second = 0;
};

// What the function values of Code 128 have in place of characters.
enum Code128Function : std::uint8_t {
  kCode128Fnc1 = 128,
  kCode128Fnc2,
  kCode128Fnc3,
  kCode128Fnc4,
  kCode128StartA,
  kCode128StartB,
  kCode128StartC,
  kCode128Stop,
  kCode128Shift,
  kCode128CodeA,
  kCode128CodeB,
  kCode128CodeC,
};

struct Code128Entry {
  std::uint32_t pattern = 0;
  std::uint8_t setA = 0;
  std::uint8_t setB = 0;
  std::array<std::uint8_t, 2> setC = {};  // two digits, or a function and 0
  EdgeSums<5> edgeSums = {};
};

// Added to the four shift characters of Code 93. Alone, it is the start and stop character.
inline constexpr std::uint8_t kCode93Special = 0x80;

// The digits 1 and 7 have the same edge sums, as have 2 and 8; the share of the digit's width that
// its bars take tells them apart. A threshold is such a share, which a digit must exceed with
// kEanBarsAbove and must not exceed without. 0 accepts any.
inline constexpr std::uint16_t kEanBarsAbove = 0x8000;
inline constexpr int kEanWholeWidth = 10000;

struct EanEntry {
  std::uint32_t pattern = 0;
  std::uint8_t character = 0;
  EdgeSums<3> edgeSums = {};
  std::uint16_t barThreshold = 0;
};

using CodabarTable = std::array<PatternEntry<7>, 20>;
using Code39Table = std::array<PatternEntry<9>, 44>;
using Code93Table = std::array<PatternEntry<6>, 48>;  // by value
using Code128Table = std::array<Code128Entry, 107>;   // by value
using EanTable = std::array<EanEntry, 10>;
using DigitTable = std::array<DigitEntry, 10>;

struct EanSets {
  EanTable a;  // left half, odd parity
  EanTable c;  // right half
  EanTable b;  // left half, even parity
};

// All are complete when the program is built.
extern const CodabarTable kCodabarTable;
extern const DigitTable kInterleaved25Table;
extern const Code39Table kCode39Table;
extern const std::array<FullAsciiPair, 131> kFullAsciiPairs;
extern const Code128Table kCode128Table;
extern const Code93Table kCode93Table;
extern const EanSets kEanSets;

// Digits that are told by which of the others come from set B: a bit for each, the first highest.
extern const DigitTable kEan13FirstDigits;
extern const DigitTable kUpcECheckDigits;
extern const DigitTable kAddOn5CheckDigits;

}  // namespace Ostrem
