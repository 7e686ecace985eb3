/*
 * Checks the engine that flips pixels whose 3 by 3 neighbourhood matches a rule. Matches,
 * IsSkipped and AfterPass form a slow model that works pixel by pixel, and random rules and pages
 * must come out of the engine just as they come out of the model. Further tests cover a pass
 * limited to a rectangle, the variants entered for a rule, and the limits of the slots.
 */
#include <random>

#include <tavip/kit/cleanup/morphology/rule_pass.h>

#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using RuleEngine = KitTest;

// Packs the neighbourhood into nine bits, 1 for white, starting with the row below, so the lower
// left pixel is bit 8, the centre bit 4 and the upper right bit 0. A lone black pixel gives 511 -
// 16 = 495. A rule with a white bit that is also in dontCare can match nothing here.
bool Matches(const PixelGrid& page, int x, int y, const MorphRule& rule) {
  int white = 0;
  for (int dy = 1; dy >= -1; --dy) {
    for (int dx = -1; dx <= 1; ++dx) white = white << 1 | !page.IsBlack(x + dx, y + dy);
  }
  return (white & ~rule.dontCare) == rule.white;
}

// Skipping is decided for the whole byte of eight pixels that holds x, so they share one answer.
bool IsSkipped(const PixelGrid& page, int x, int y, int flags) {
  const int left = x / 8 * 8;
  const auto allAre = [&](bool black, int beside, int aboveAndBelow) {
    for (int row = y - aboveAndBelow; row <= y + aboveAndBelow; ++row) {
      for (int column = left - beside; column < left + 8 + beside; ++column) {
        if (page.IsBlack(column, row) != black) return false;
      }
    }
    return true;
  };
  int byte = 0;
  for (int i = 0; i < 8; ++i) byte = byte << 1 | !page.IsBlack(left + i, y);
  // The byte is at most 0xFF, so flags with bit 0x100 set skip no byte value. Of 0x200 and 0x400,
  // which look one pixel to each side, the first asks for white and wins when both are set. 0x1000
  // and 0x2000 need a block of 24 by 3 pixels in one colour.
  return byte == (flags & 0x1FF) || (flags & 0x600 && allAre(!(flags & 0x200), 1, 0)) ||
         (flags & 0x1000 && allAre(false, 8, 1)) || (flags & 0x2000 && allAre(true, 8, 1));
}

PixelGrid AfterPass(const PixelGrid& page, int slot, int flags) {
  return PixelGrid::Where(page.Width(), page.Height(), [&](int x, int y) {
    // Matches are read from the page as it was before the pass, so one flip cannot influence
    // another. The last row never flips, and a pixel matched by several rules flips once.
    const bool flips = y < page.Height() - 1 && !IsSkipped(page, x, y, flags) &&
                       std::ranges::any_of(RulesInSlot(slot), [&](const MorphRule& rule) {
                         return Matches(page, x, y, rule);
                       });
    return page.IsBlack(x, y) != flips;
  });
}

TEST_F(RuleEngine, PassesAgreeWithAPlainModel) {
  std::mt19937 random(1);
  const auto someRule = [&] {
    const int values[] = {0, kWholeNeighbourhood, static_cast<int>(random() % 512)};
    return MorphRule(values[random() % 3], static_cast<int>(random() % 512));
  };
  for (const int flags : {0x100, 0x000, 0x00F, 0x200, 0x4FF, 0x700, 0x1000, 0x20FF, 0x3100}) {
    for (const int width : kAwkwardWidths) {
      const ScopedRuleSlot first({someRule(), someRule()}, kRuleAlone);
      const ScopedRuleSlot second({someRule()}, kRuleAllVariants);
      PixelGrid expected = RandomGrid(width, 8, random(), 0.5, width % 2 ? 2 : 60);
      const auto page = Picture(expected);
      RulePasses passes(*page, flags);
      // One RulePasses object serves all four passes, so whatever it keeps between them must
      // follow the changes made to the page.
      for (const int slot : {first.Slot(), second.Slot(), second.Slot(), first.Slot()}) {
        const PixelGrid before = std::exchange(expected, AfterPass(expected, slot, flags));
        EXPECT_EQ(passes.Apply(slot), before != expected);
        ASSERT_THAT(page, LooksLike(expected)) << "flags " << flags << ", width " << width;
      }
      EXPECT_TRUE(HasWhitePadding(*page));
    }
  }
}

TEST_F(RuleEngine, APassInARectangleFlipsOnlyItsOwnPixels) {
  const ScopedRuleSlot underBlack({".B./.../..."}, kRuleAlone);
  const auto page =
      Picture({"########################", "........................", "########################",
               "........................", "........................"});
  // 0xC1 is 1100 0001, so of columns 8 to 15 only 8, 9 and 15 may flip. Row 3 also lies under a
  // black row, yet it stays white.
  EXPECT_EQ(ApplyRuleInRect(page.Handle(), underBlack.Slot(), 1, 1, 1, 3, 0xC1, kSkipNoByteValue),
            3);
  EXPECT_THAT(page, LooksLike({"########################", "........##.....#........",
                               "########################", "........................",
                               "........................"}));
}

TEST_F(RuleEngine, EntersEachDistinctVariantOnce) {
  const auto count = [](MorphRule rule) {
    // The rule is given twice to show that a duplicate adds nothing. The slot lasts until the size
    // has been read.
    return RulesInSlot(ScopedRuleSlot({rule, rule}, kRuleAllVariants).Slot()).size();
  };
  EXPECT_EQ(count(".B./BWB/.B."), 1);
  // A single corner has four positions, and mirroring only repeats them.
  EXPECT_EQ(count("B../.W./..."), 4);
  EXPECT_EQ(count(".WW/BWB/BBB"), 8);
}

TEST_F(RuleEngine, RefusesWhatTheSlotsCannotHold) {
  for (int slot = 1; slot <= kRuleSlots; ++slot) EXPECT_EQ(CompileRule(0, 0, 0, 0), slot);
  EXPECT_EQ(CompileRule(0, 0, 0, 0), kErrBadArgument);
  // Slot 7 already holds the rule with value 0 from the loop above, so starting at 1 fills it
  // exactly, each time with a different rule.
  for (int values = 1; values < kMaxRulesPerSlot; ++values) CompileRule(7, values, 0, 0);
  EXPECT_EQ(CompileRule(7, kMaxRulesPerSlot, 0, 0), kErrBadArgument);
  EXPECT_EQ(RulesInSlot(7).size(), kMaxRulesPerSlot);

  EXPECT_EQ(FreeRule(7), 0);
  EXPECT_EQ(FreeRule(7), kErrBadArgument);
  const auto page = BlankPicture(2, 2);
  EXPECT_EQ(ApplyRule(page.Handle(), 7, 0), kErrBadArgument);
  EXPECT_EQ(ApplyRule(page.Handle(), 0, 0), 0);
}

}  // namespace
}  // namespace TavIpTest
