// Hit-or-miss rules on 3 x 3 neighbourhoods, and the process-wide slots that hold sets of them.
// A pixel whose neighbourhood matches any rule of a set is flipped: see rule_pass.h.
//
//   const ScopedRuleSlot specks({"WWW/WBW/WWW"}, kRuleAlone);
//   if (!specks) return specks.Slot();  // the error code
//   return ApplyRuleCore(page, specks.Slot(), kSkipWhiteBytes);
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include <tavip/kit/core/result.h>

namespace Ostrem {

inline constexpr int kRuleSlots = 32;
inline constexpr int kMaxRulesPerSlot = 256;

inline constexpr int kNeighbourhoodSize = 9;
inline constexpr int kWholeNeighbourhood = (1 << kNeighbourhoodSize) - 1;

// The bit of a pattern that stands for the neighbour `dx` to the right and `dy` down, each -1..1.
constexpr int NeighbourBit(int dx, int dy) {
  return (dy + 1) * 3 + 1 - dx;
}

struct MorphRule {
  std::uint16_t white = 0;     // the pixels that must be white; other tested ones must be black
  std::uint16_t dontCare = 0;  // the pixels that are not tested

  constexpr MorphRule() = default;
  constexpr MorphRule(int values, int untested)
      : white(values & ~untested & kWholeNeighbourhood), dontCare(untested & kWholeNeighbourhood) {}

  // From a drawing of the rows above, own and below, such as ".B./BWB/.B.": B is black, W white,
  // and a dot is not tested.
  constexpr MorphRule(const char (&drawing)[12]) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const char pixel = drawing[(dy + 1) * 4 + dx + 1];
        if (pixel == 'W') white |= 1 << NeighbourBit(dx, dy);
        if (pixel == '.') dontCare |= 1 << NeighbourBit(dx, dy);
      }
    }
  }

  friend bool operator==(const MorphRule&, const MorphRule&) = default;
};

// Variant sets: the symmetric copies that are entered with a rule. The rule itself always is.
inline constexpr int kRuleAlone = 1;
inline constexpr int kRuleMirrored = 2;
inline constexpr int kRuleUpsideDown = 4;
inline constexpr int kRuleHalfTurn = 8;
inline constexpr int kRuleQuarterTurns = 16;
inline constexpr int kRuleAboutDiagonals = 32;
inline constexpr int kRuleAllVariants = 63;

// Steps of the kit's start-up and shut-down. Both free every slot and return 1.
int InitMorphEngine();
int FreeMorphEngine();

// Adds a rule and those of its variants that the slot does not hold yet. Slot 0 takes the first
// free one. Returns the slot's number, 1..32, which the caller must give to FreeRule; or
// kErrBadArgument, with nothing added, when there is no such slot or it cannot hold them all.
ZrmResult CompileRule(int slot, int values, int dontCare, int variants);

// 0, or kErrBadArgument for a slot that is not in use.
ZrmResult FreeRule(int slot);

// Empty for a slot that is not in use.
std::span<const MorphRule> RulesInSlot(int slot);

// Holds a set of rules in a slot for a scope. When false, Slot() is the error code.
class [[nodiscard]] ScopedRuleSlot {
 public:
  ScopedRuleSlot(std::span<const MorphRule> rules, int variants);
  ScopedRuleSlot(std::initializer_list<MorphRule> rules, int variants)
      : ScopedRuleSlot(std::span(rules.begin(), rules.end()), variants) {}
  ScopedRuleSlot(const ScopedRuleSlot&) = delete;
  ScopedRuleSlot& operator=(const ScopedRuleSlot&) = delete;
  ~ScopedRuleSlot() { FreeRule(m_slot); }

  explicit operator bool() const { return m_slot > 0; }
  ZrmResult Slot() const { return m_slot; }

 private:
  ZrmResult m_slot = 0;
};

}  // namespace Ostrem
