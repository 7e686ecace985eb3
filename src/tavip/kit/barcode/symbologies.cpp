/*
 * Builds the constant tables in which characters are looked up. MakeTable pairs a string of
 * characters with a list of patterns, position by position, and an Init step then completes the
 * tables that carry edge sums. Code 128 and the full ASCII pairs get their characters from rules
 * and ranges instead. The tables have external linkage only because symbologies.h, included here,
 * declares them extern; constexpr alone would keep them local.
 */
#include <string_view>

#include <tavip/kit/barcode/edge_sums.h>
#include <tavip/kit/barcode/symbologies.h>

namespace Ostrem {
namespace {

// One pattern for each entry. A list that is too long does not compile, but a short one is filled
// up with zeros.
template <typename Table>
using PatternsOf = std::array<std::uint32_t, std::tuple_size_v<Table>>;

template <typename Table>
constexpr Table MakeTable(std::string_view characters, const PatternsOf<Table>& patterns) {
  Table table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i].pattern = patterns[i];
    // Where plain char is signed, a character such as '\xA4' is negative here, and the unsigned
    // field brings it back to 0xA4.
    table[i].character = characters[i];
  }
  return table;
}

constexpr std::string_view kDigits = "0123456789";

// The index is the character's value. Each pattern begins with a bar and ends with a space. In a
// symbol the stop, last in the list, is followed by a bar of two modules that its entry leaves
// out.
constexpr PatternsOf<Code128Table> kCode128Patterns = {
    0b11011001100, 0b11001101100, 0b11001100110, 0b10010011000, 0b10010001100, 0b10001001100,
    0b10011001000, 0b10011000100, 0b10001100100, 0b11001001000, 0b11001000100, 0b11000100100,
    0b10110011100, 0b10011011100, 0b10011001110, 0b10111001100, 0b10011101100, 0b10011100110,
    0b11001110010, 0b11001011100, 0b11001001110, 0b11011100100, 0b11001110100, 0b11101101110,
    0b11101001100, 0b11100101100, 0b11100100110, 0b11101100100, 0b11100110100, 0b11100110010,
    0b11011011000, 0b11011000110, 0b11000110110, 0b10100011000, 0b10001011000, 0b10001000110,
    0b10110001000, 0b10001101000, 0b10001100010, 0b11010001000, 0b11000101000, 0b11000100010,
    0b10110111000, 0b10110001110, 0b10001101110, 0b10111011000, 0b10111000110, 0b10001110110,
    0b11101110110, 0b11010001110, 0b11000101110, 0b11011101000, 0b11011100010, 0b11011101110,
    0b11101011000, 0b11101000110, 0b11100010110, 0b11101101000, 0b11101100010, 0b11100011010,
    0b11101111010, 0b11001000010, 0b11110001010, 0b10100110000, 0b10100001100, 0b10010110000,
    0b10010000110, 0b10000101100, 0b10000100110, 0b10110010000, 0b10110000100, 0b10011010000,
    0b10011000010, 0b10000110100, 0b10000110010, 0b11000010010, 0b11001010000, 0b11110111010,
    0b11000010100, 0b10001111010, 0b10100111100, 0b10010111100, 0b10010011110, 0b10111100100,
    0b10011110100, 0b10011110010, 0b11110100100, 0b11110010100, 0b11110010010, 0b11011011110,
    0b11011110110, 0b11110110110, 0b10101111000, 0b10100011110, 0b10001011110, 0b10111101000,
    0b10111100010, 0b11110101000, 0b11110100010, 0b10111011110, 0b10111101110, 0b11101011110,
    0b11110101110, 0b11010000100, 0b11010010000, 0b11010011100, 0b11000111010};

// Values from here to 106 are listed, since their meaning depends on the set: 100 switches to set
// B from A and C, but is a function in B.
constexpr int kCode128FirstFunction = 96;

// The characters of the values from kCode128FirstFunction on, in the sets A, B and C.
constexpr Code128Entry kCode128Functions[] = {
    {.setA = kCode128Fnc3, .setB = kCode128Fnc3, .setC = {'9', '6'}},
    {.setA = kCode128Fnc2, .setB = kCode128Fnc2, .setC = {'9', '7'}},
    {.setA = kCode128Shift, .setB = kCode128Shift, .setC = {'9', '8'}},
    {.setA = kCode128CodeC, .setB = kCode128CodeC, .setC = {'9', '9'}},
    {.setA = kCode128CodeB, .setB = kCode128Fnc4, .setC = {kCode128CodeB}},
    {.setA = kCode128Fnc4, .setB = kCode128CodeA, .setC = {kCode128CodeA}},
    {.setA = kCode128Fnc1, .setB = kCode128Fnc1, .setC = {kCode128Fnc1}},
    {.setA = kCode128StartA, .setB = kCode128StartA, .setC = {kCode128StartA}},
    {.setA = kCode128StartB, .setB = kCode128StartB, .setC = {kCode128StartB}},
    {.setA = kCode128StartC, .setB = kCode128StartC, .setC = {kCode128StartC}},
    {.setA = kCode128Stop, .setB = kCode128Stop, .setC = {kCode128Stop}}};

constexpr Code128Entry Code128Characters(int value) {
  if (value >= kCode128FirstFunction) return kCode128Functions[value - kCode128FirstFunction];
  Code128Entry entry;
  // Value 33 is 'A' in sets A and B and the digits 33 in set C. Value 65 is 'a' in set B, and in
  // set A it is 97 % 96 = 1.
  entry.setB = ' ' + value;
  entry.setA = entry.setB % '`';  // the control characters take the place of the lower case
  entry.setC[0] = '0' + value / 10;
  entry.setC[1] = '0' + value % 10;
  return entry;
}

// Codes that follow one another, and whose last characters do too. No shift: a character alone.
struct FullAsciiRange {
  int firstCode;
  int lastCode;
  char shift = 0;
  char firstLetter = 0;
};

// Code 40 is the eighth of the range from 33, so it is spelled '/' and 'H'. The shift characters
// are spelled as pairs themselves, because alone they would begin one. Code 127 has four
// spellings: %T, %X, %Y and %Z.
constexpr FullAsciiRange kFullAsciiRanges[] = {{0, 0, '%', 'U'},     {1, 26, '$', 'A'},
                                               {27, 31, '%', 'A'},   {32, 32},
                                               {33, 44, '/', 'A'},   {45, 46},
                                               {47, 47, '/', 'O'},   {48, 57},
                                               {58, 58, '/', 'Z'},   {59, 63, '%', 'F'},
                                               {64, 64, '%', 'V'},   {65, 90},
                                               {91, 95, '%', 'K'},   {96, 96, '%', 'W'},
                                               {97, 122, '+', 'A'},  {123, 127, '%', 'P'},
                                               {127, 127, '%', 'X'}, {127, 127, '%', 'Y'},
                                               {127, 127, '%', 'Z'}};

// Only 1, 2, 7 and 8 need a limit. In set A a 1 has bars in three of seven modules, a share of
// 4286, and must stay within 5714; a 7 has them in five, 7143, and must exceed it.
constexpr EanTable MakeEanSet(const PatternsOf<EanTable>& patterns, std::uint16_t oneAndTwo,
                              std::uint16_t seven, std::uint16_t eight) {
  auto table = MakeTable<EanTable>(kDigits, patterns);
  table[1].barThreshold = table[2].barThreshold = oneAndTwo;
  table[7].barThreshold = seven;
  table[8].barThreshold = eight;
  return table;
}

// Bar thresholds of EAN digits.
constexpr std::uint16_t kFourModules = 5714;
// Half way between the four bar modules of a 1 or 2 and the two of a 7 or 8 in sets B and C.
constexpr std::uint16_t kThreeModules = 4286;
constexpr std::uint16_t kUnderThreeModules = 4282;

}  // namespace

// Digits, '-' and '$' have two wide elements and the others three, so characters differ in width.
constexpr CodabarTable kCodabarTable = [] {
  auto table = MakeTable<CodabarTable>(
      "0123456789-$:/.+ABCD",
      {0b0000011, 0b0000110, 0b0001001, 0b1100000, 0b0010010, 0b1000010, 0b0100001,
       0b0100100, 0b0110000, 0b1001000, 0b0001100, 0b0011000, 0b1000101, 0b1010001,
       0b1010100, 0b0010101, 0b0011010, 0b0101001, 0b0001011, 0b0001110});
  InitCodabarEdgeSums(table);
  return table;
}();

// Two of the five elements are wide in each digit, so a single misjudged element gives a pattern
// that is not in the table.
constexpr DigitTable kInterleaved25Table = MakeTable<DigitTable>(
    kDigits,
    {0b00110, 0b10001, 0b01001, 0b11000, 0b00101, 0b10100, 0b01100, 0b00011, 0b10010, 0b01010});

// The digit 0 comes after 9, so an index is not a digit's value.
constexpr Code39Table kCode39Table = [] {
  auto table = MakeTable<Code39Table>(
      "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%",
      {0b100100001, 0b001100001, 0b101100000, 0b000110001, 0b100110000, 0b001110000, 0b000100101,
       0b100100100, 0b001100100, 0b000110100, 0b100001001, 0b001001001, 0b101001000, 0b000011001,
       0b100011000, 0b001011000, 0b000001101, 0b100001100, 0b001001100, 0b000011100, 0b100000011,
       0b001000011, 0b101000010, 0b000010011, 0b100010010, 0b001010010, 0b000000111, 0b100000110,
       0b001000110, 0b000010110, 0b110000001, 0b011000001, 0b111000000, 0b010010001, 0b110010000,
       0b011010000, 0b010000101, 0b110000100, 0b011000100, 0b010010100, 0b010101000, 0b010100010,
       0b010001010, 0b000101010});
  InitCode39EdgeSums(table);
  return table;
}();

// The ranges must add up to 131 entries: one for each of the 128 codes and three more for code
// 127. With fewer, zeros would remain at the end.
constexpr std::array<FullAsciiPair, 131> kFullAsciiPairs = [] {
  std::array<FullAsciiPair, 131> table;
  auto pair = table.begin();
  for (const FullAsciiRange& range : kFullAsciiRanges) {
    for (int code = range.firstCode; code <= range.lastCode; ++code, ++pair) {
      pair->code = code;
      pair->shift = range.shift ? range.shift : code;
      pair->second = range.shift ? range.firstLetter + code - range.firstCode : 0;
    }
  }
  return table;
}();

constexpr Code128Table kCode128Table = [] {
  Code128Table table;
  for (int value = 0; value < std::ssize(table); ++value) {
    // This replaces the whole entry, its pattern included, so the pattern is set after it.
    table[value] = Code128Characters(value);
    table[value].pattern = kCode128Patterns[value];
  }
  InitCode128EdgeSums(table);
  return table;
}();

// The last five are the shifts for '$', '%', '/' and '+', then the start and stop character.
constexpr Code93Table kCode93Table = [] {
  auto table = MakeTable<Code93Table>(
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%\xA4\xA5\xAF\xAB\x80",
      {0b100010100, 0b101001000, 0b101000100, 0b101000010, 0b100101000, 0b100100100, 0b100100010,
       0b101010000, 0b100010010, 0b100001010, 0b110101000, 0b110100100, 0b110100010, 0b110010100,
       0b110010010, 0b110001010, 0b101101000, 0b101100100, 0b101100010, 0b100110100, 0b100011010,
       0b101011000, 0b101001100, 0b101000110, 0b100101100, 0b100010110, 0b110110100, 0b110110010,
       0b110101100, 0b110100110, 0b110010110, 0b110011010, 0b101101100, 0b101100110, 0b100110110,
       0b100111010, 0b100101110, 0b111010100, 0b111010010, 0b111001010, 0b101101110, 0b101110110,
       0b110101110, 0b100100110, 0b111011010, 0b111010110, 0b100110010, 0b101011110});
  InitCode93EdgeSums(table);
  return table;
}();

// Set C is set A with bars and spaces exchanged, and B is C read backwards: 0 is 0001101, 1110010
// and 0100111. A digit thus has equally many bar modules in B and C, which share their thresholds.
constexpr EanSets kEanSets = [] {
  EanSets sets{
      .a = MakeEanSet({0b0001101, 0b0011001, 0b0010011, 0b0111101, 0b0100011, 0b0110001, 0b0101111,
                       0b0111011, 0b0110111, 0b0001011},
                      kFourModules, kEanBarsAbove | kFourModules, kEanBarsAbove | kFourModules),
      .c = MakeEanSet({0b1110010, 0b1100110, 0b1101100, 0b1000010, 0b1011100, 0b1001110, 0b1010000,
                       0b1000100, 0b1001000, 0b1110100},
                      kEanBarsAbove | kThreeModules, kThreeModules, kUnderThreeModules),
      .b = MakeEanSet({0b0100111, 0b0110011, 0b0011011, 0b0100001, 0b0011101, 0b0111001, 0b0000101,
                       0b0010001, 0b0001001, 0b0010111},
                      kEanBarsAbove | kThreeModules, kThreeModules, kUnderThreeModules)};
  InitAllEanEdgeSums(sets);
  return sets;
}();

// 0x0B is 001011, so a first digit of 1 has the third, fifth and sixth of the next six digits in
// set B. For 0 there are none.
constexpr DigitTable kEan13FirstDigits =
    MakeTable<DigitTable>(kDigits, {0x00, 0x0B, 0x0D, 0x0E, 0x13, 0x19, 0x1C, 0x15, 0x16, 0x1A});
// Three of six digits come from set B, always with the first among them: 0x38 is 111000.
constexpr DigitTable kUpcECheckDigits =
    MakeTable<DigitTable>(kDigits, {0x38, 0x34, 0x32, 0x31, 0x2C, 0x26, 0x23, 0x2A, 0x29, 0x25});
// Two of five digits come from set B: 0x18 is 11000.
constexpr DigitTable kAddOn5CheckDigits =
    MakeTable<DigitTable>(kDigits, {0x18, 0x14, 0x12, 0x11, 0x0C, 0x06, 0x03, 0x0A, 0x09, 0x05});

}  // namespace Ostrem
