/*
 * Keeps sets of 3 x 3 rules in a fixed table of numbered slots and enters a rule's symmetric
 * copies along with it. CompileRule picks the slot, carries both masks of the rule through the
 * symmetries asked for, and adds each result that the slot lacks. RulesInSlot gives a view of what
 * is stored, and FreeRule ends its use. A slot is in use exactly while its count is above 0, so
 * the rules beyond the count are leftovers that nobody may read.
 */
#include <algorithm>
#include <array>

#include <tavip/kit/cleanup/morphology/rules.h>

namespace Ostrem {
namespace {

// One of the eight symmetries of a square, and the bit of a variant set that asks for it.
struct Symmetry {
  bool swapsAxes;
  int xSign;
  int ySign;
  int variant;
};

constexpr std::array<Symmetry, 8> kSymmetries = {{
    {false, 1, 1, kRuleAlone},
    {false, -1, 1, kRuleMirrored},
    {false, 1, -1, kRuleUpsideDown},
    {false, -1, -1, kRuleHalfTurn},
    {true, -1, 1, kRuleQuarterTurns},
    {true, 1, -1, kRuleQuarterTurns},
    {true, 1, 1, kRuleAboutDiagonals},
    {true, -1, -1, kRuleAboutDiagonals},
}};

// Moves each bit of the pattern to the place where the symmetry takes its pixel. With {true, -1,
// 1}, the pixel above (bit 1) goes to the right (bit 3), so 0x02 becomes 0x08.
int Transformed(int pattern, const Symmetry& symmetry) {
  int result = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = symmetry.xSign * (symmetry.swapsAxes ? dy : dx);
      const int y = symmetry.ySign * (symmetry.swapsAxes ? dx : dy);
      result |= (pattern >> NeighbourBit(dx, dy) & 1) << NeighbourBit(x, y);
    }
  }
  return result;
}

struct RuleSlot {
  int count = 0;  // 0 in a free slot
  std::array<MorphRule, kMaxRulesPerSlot> rules;

  // False when there is no room.
  bool AddOnce(const MorphRule& rule) {
    const auto end = rules.begin() + count;
    // A copy that equals a stored rule counts as entered and takes no room, so a fully symmetric
    // rule fills one entry even with all variants.
    if (std::find(rules.begin(), end, rule) != end) return true;
    if (count == kMaxRulesPerSlot) return false;
    rules[count++] = rule;
    return true;
  }
};

// Plain static storage: starting cannot fail, and the kit may be shut down as late as it likes.
constinit std::array<RuleSlot, kRuleSlots> g_slots;

RuleSlot* FindSlot(int slot) {
  return slot >= 1 && slot <= kRuleSlots ? &g_slots[slot - 1] : nullptr;
}

// 0 when all are in use.
int FirstFreeSlot() {
  for (int slot = 1; slot <= kRuleSlots; ++slot) {
    if (FindSlot(slot)->count == 0) return slot;
  }
  return 0;
}

}  // namespace

int InitMorphEngine() {
  for (RuleSlot& slot : g_slots) slot.count = 0;
  return 1;
}

int FreeMorphEngine() {
  return InitMorphEngine();
}

ZrmResult CompileRule(int slot, int values, int dontCare, int variants) {
  if (slot == 0) slot = FirstFreeSlot();
  // Slot 0 is still 0 here when the table is full, and FindSlot turns that into nullptr like a
  // number out of range.
  RuleSlot* target = FindSlot(slot);
  if (!target) return kErrBadArgument;

  const int countBefore = target->count;
  for (const Symmetry& symmetry : kSymmetries) {
    if (!((variants | kRuleAlone) & symmetry.variant)) continue;
    if (!target->AddOnce({Transformed(values, symmetry), Transformed(dontCare, symmetry)})) {
      // Takes back the variants already added; a slot that was free becomes free again.
      target->count = countBefore;
      return kErrBadArgument;
    }
  }
  return slot;
}

ZrmResult FreeRule(int slot) {
  if (RulesInSlot(slot).empty()) return kErrBadArgument;
  FindSlot(slot)->count = 0;
  return kOk;
}

std::span<const MorphRule> RulesInSlot(int slot) {
  const RuleSlot* found = FindSlot(slot);
  return found ? std::span(found->rules).first(found->count) : std::span<const MorphRule>();
}

ScopedRuleSlot::ScopedRuleSlot(std::span<const MorphRule> rules, int variants) {
  for (const MorphRule& rule : rules) {
    const ZrmResult slot = CompileRule(m_slot, rule.white, rule.dontCare, variants);
    // Gives up the rules entered so far while m_slot still holds their slot number, which the
    // error code is about to replace.
    if (slot < 0) FreeRule(m_slot);
    m_slot = slot;
    if (slot < 0) return;
  }
}

}  // namespace Ostrem
