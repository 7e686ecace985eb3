// The code words of the fax codings (ITU-T T.4 and T.6) and the tables that look them up.
#pragma once

#include <array>
#include <cstdint>

namespace Ostrem {

// A code word in the low `length` bits of `bits`.
struct CcittCode {
  std::uint16_t bits = 0;
  std::uint8_t length = 0;
};

// Rows start white and colours alternate, so a colour is the parity of the changes made so far.
inline constexpr int kWhiteRun = 0;
inline constexpr int kBlackRun = 1;

inline constexpr CcittCode kEolCode{0b000000000001, 12};
inline constexpr CcittCode kPassCode{0b0001, 4};
inline constexpr CcittCode kHorizontalCode{0b001, 3};

// The vertical modes, for a change from 3 pixels left to 3 pixels right of the one above.
inline constexpr int kMaxVerticalOffset = 3;
inline constexpr std::array<CcittCode, 2 * kMaxVerticalOffset + 1> kVerticalCodes{{
    {0b0000010, 7},
    {0b000010, 6},
    {0b010, 3},
    {0b1, 1},
    {0b011, 3},
    {0b000011, 6},
    {0b0000011, 7},
}};

// A run is any number of make-up codes, each a multiple of 64, and one terminating code below 64.
inline constexpr int kMakeUpStep = 64;
inline constexpr int kLongestMakeUp = 2560;

inline constexpr int kRunCodeBits = 13;  // the longest run code
inline constexpr int kModeCodeBits = 7;  // the longest mode code
inline constexpr int kEolRun = 4095;     // stands for the EOL code in a decode table

// What begins with given bits. A `length` of 0 means that no code does.
struct DecodedRun {
  std::uint16_t run : 12;
  std::uint16_t length : 4;
};

struct DecodedMode {
  enum Kind : std::uint8_t { kNone, kVertical, kHorizontal, kPass };

  Kind kind;
  std::uint8_t length;
  std::int16_t offset;  // of a vertical mode
};

// The run codes of one colour.
struct RunCodeTable {
  std::array<DecodedRun, 1 << kRunCodeBits> decode;                // by the next bits of the data
  std::array<CcittCode, kMakeUpStep> terminating;                  // by run
  std::array<CcittCode, kLongestMakeUp / kMakeUpStep + 1> makeUp;  // by run / 64
};

struct CcittTables {
  std::array<RunCodeTable, 2> runs;                   // by colour
  std::array<DecodedMode, 1 << kModeCodeBits> modes;  // by the next bits of the data
};

// The process-wide tables, built at the first call, which other threads wait for; null when there
// is no memory for them.
const CcittTables* BuildCcittTables();

// Releases the tables until they are next needed. Returns 1.
int FreeCcittTables();

}  // namespace Ostrem
