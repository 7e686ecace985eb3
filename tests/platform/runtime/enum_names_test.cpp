/*
 * Checks the text that enums get from their name macros, and the way back. NamesOf takes a value
 * just to pick the type; Name and Parse then work on plain numbers and give nothing where no name
 * fits.
 */
#include <gtest/gtest.h>

#include <tavip/platform/runtime/enum_names.h>

namespace Tavrenna {
namespace {

enum class Side { Left = 1, Right = 2 };
TAVIP_ENUM_NAMES(Side, Left, Right)

enum class Marks { None = 0, Bold = 1, Thin = 4 };
TAVIP_FLAG_NAMES(Marks, None, Bold, Thin)
TAVIP_FLAG_OPERATORS(Marks)

TEST(EnumNames, PlainValuesAreWrittenAsNamesOrElseNumbersAndReadByNameOnly) {
  EXPECT_EQ(ToString(Side::Right), "Right");
  EXPECT_EQ(ToString(Side{3}), "3");
  EXPECT_EQ(NamesOf(Side{}).Name(3), std::nullopt);
  EXPECT_EQ(NamesOf(Side{}).TypeName(), "Side");
  // Blanks around the name are ignored, but case counts.
  EXPECT_EQ(NamesOf(Side{}).Parse(" Right\n"), 2);
  for (const char* text : {"", "right", "Left Right", "3", "2", "0"}) {
    EXPECT_FALSE(NamesOf(Side{}).Parse(text)) << text;
  }
}

TEST(EnumNames, FlagsCombine) {
  EXPECT_EQ(ToString(Marks::None), "None");
  EXPECT_EQ(ToString(Marks::Bold | Marks::Thin), "Bold Thin");
  // 3 is Bold and a bit of 2 that has no name, so the whole value becomes a number.
  EXPECT_EQ(ToString(Marks{3}), "3");
  EXPECT_EQ(NamesOf(Marks{}).Name(3), std::nullopt);
  EXPECT_EQ(NamesOf(Marks{}).Name(5), "Bold Thin");
  EXPECT_EQ(NamesOf(Marks{}).Parse("Bold Thin"), 5);
  EXPECT_EQ(NamesOf(Marks{}).Parse("Thin, Bold"), 5);
  EXPECT_EQ(NamesOf(Marks{}).Parse("None"), 0);
  for (const char* text : {"Bold Wide", "Bold 4", "5", "0"}) {
    EXPECT_FALSE(NamesOf(Marks{}).Parse(text)) << text;
  }
}

}  // namespace
}  // namespace Tavrenna
