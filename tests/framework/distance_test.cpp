/*
 * Covers distances from text to pixels, and the rectangles made from them. Texts are parsed into a
 * value and a unit, written back and parsed again; bad texts must fail with a particular message.
 * Other tests change the decimal separator, either by argument or through the global locale, and
 * the last ones check rounding, resolutions and the clipping of rectangles to a page.
 */
#include <climits>
#include <locale>

#include <tavip/framework/region.h>
#include <tavip/framework/xml_values.h>
#include <tavip/platform/runtime/scope_exit.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using enum TavIpDistanceUnit;

TEST(Distance, ReadsNumbersAndFractionsAndWritesThemBack) {
  const struct {
    const char* text;
    double value;
    TavIpDistanceUnit unit;
    const char* written;
  } cases[] = {
      {"8 1/2\"", 8.5, Inches, "8 1/2 \""},       {"-8 1/2 in", -8.5, Inches, "-8 1/2 \""},
      {"1/100 INCHES", 0.01, Inches, "1/100 \""}, {"-3/4pt", -0.75, Points, "-3/4 pt"},
      {"0 2 / 4 points", 0.5, Points, "2/4 pt"},  {"3/1 mm", 3, Millimeters, "3 mm"},
      {" +2.5cm\n", 2.5, Centimeters, "2.5 cm"},  {"1E5 pixels", 100000, Pixels, "100000 pi"}};
  for (const auto& [text, value, unit, written] : cases) {
    const TavIpDistance distance(text);
    EXPECT_EQ(distance, TavIpDistance(value, unit)) << text;
    EXPECT_EQ(distance.ToString(), written);
    // The written form must read back as an equal distance.
    EXPECT_EQ(TavIpDistance(written), distance);
  }
}

TEST(Distance, SaysWhatIsWrongWithAText) {
  const auto refused = [](const char* text, const char* message) {
    EXPECT_THAT([=] { TavIpDistance::Parse(text); },
                ThrowsText<TavDistanceFormatException>(message))
        << text;
    // Validate must agree with Parse, but answers without throwing.
    EXPECT_FALSE(TavIpDistance::Validate(text));
  };
  refused(" \t", "An empty string is not a valid measurement.");
  refused("12", "Measurement has unrecognized units.");
  // Signs or decimals inside a fraction, a zero denominator and values that aren't finite are all
  // refused. So is the last text, whose numerator as a single fraction would be 4,000,000,001,
  // beyond a 32-bit int.
  for (const char* text : {"mm", "2,5 cm", "1/0 in", "1/-2 in", "1 -1/2 in", "1.5/2 in", "nan mm",
                           "1e999 mm", "2000000000 1/2 in"}) {
    refused(text, "Cannot convert string to a measurement.");
  }
  EXPECT_THAT([] { TavIpDistance(1, TavIpDistanceUnit{9}).ToString(); },
              ThrowsText<TavException>("Unrecognized units."));
}

TEST(Distance, FollowsTheDecimalSeparatorOfACulture) {
  EXPECT_EQ(TavIpDistance::Parse("2,5 cm", {','}).GetValue(), 2.5);
  // A culture that is passed in is the only one tried, so the point is refused.
  EXPECT_THROW(TavIpDistance::Parse("2.5 cm", {','}), TavDistanceFormatException);
}

// A language that writes 2.5 as 2,5.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(Distance, ATextOfTheCurrentCultureReadsWhenTheInvariantOneFails) {
  // The new locale takes ownership of the facet. The change is global to the process, so the guard
  // below must restore the old locale, or later tests would read and write commas.
  const std::locale before = std::locale::global(std::locale(std::locale(), new CommaDecimals));
  const ScopeExit restore([&] { std::locale::global(before); });

  EXPECT_EQ(TavIpDistance::Parse("2,5 cm"), TavIpDistance(2.5, Centimeters));
  EXPECT_EQ(TavIpDistance("-0,25in"), TavIpDistance(-0.25, Inches));
  EXPECT_EQ(XmlValue<TavIpDistance>({"X", "1,5 mm"}), TavIpDistance(1.5, Millimeters));
  EXPECT_TRUE(TavIpDistance::Validate("2,5 cm"));
  // The invariant culture comes first, so a point still reads as one.
  EXPECT_EQ(TavIpDistance::Parse("2.5 cm"), TavIpDistance(2.5, Centimeters));
  // Naming the invariant culture rules out the fallback to the current one.
  EXPECT_THROW(TavIpDistance::Parse("2,5 cm", NumberCulture::Invariant()),
               TavDistanceFormatException);
  EXPECT_THAT([] { TavIpDistance::Parse("2;5 cm"); },
              ThrowsText<TavDistanceFormatException>("Cannot convert string to a measurement."));
  EXPECT_FALSE(TavIpDistance::Validate("2;5 cm"));
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 36 points are half an inch, so at
// 1201/2 dpi they make 300.25, hence 300. A resolution of 0, or one with a denominator of 0,
// counts as 300, and a result too large for an int stops at INT_MAX.
TEST(Distance, RoundsHalvesToEvenPixels) {
  const struct {
    const char* text;
    Rational dpi;
    int pixels;
  } cases[] = {{"0.5 in", 300, 150},      {"2.5 pi", 300, 2},    {"3.5 pi", 300, 4},
               {"-2.5 pi", 300, -2},      {"25.4 mm", 200, 200}, {"1 cm", 254, 100},
               {"36 pt", {1201, 2}, 300}, {"1 in", 0, 300},      {"1 in", {200, 0}, 300},
               {"1e300 in", 300, INT_MAX}};
  for (const auto& [text, dpi, pixels] : cases) {
    EXPECT_EQ(TavIpDistance(text).ToPixels(dpi), pixels) << text;
  }
}

TEST(Region, UsesEachAxisOwnResolution) {
  const TavIpDistance inch(1, Inches);
  EXPECT_EQ(TavIpRegion(inch, inch, inch, inch).GetRectangle(200, 100),
            (Rectangle{200, 100, 200, 100}));
}

TEST(Region, IntersectsCorrectedRectangles) {
  const Rectangle page{0, 0, 10, 10};
  // A negative size extends left or up from the corner: 12 and -5 cover 7 to 12, which the page
  // cuts to 7 to 10.
  EXPECT_EQ(TavIpRegion::Intersect({12, 8, -5, -3}, page), (Rectangle{7, 5, 3, 3}));
  // Column 10 is already past the page, so touching edges don't count as overlap.
  EXPECT_EQ(TavIpRegion::Intersect({10, 0, 5, 5}, page), Rectangle::Empty);
  // 5 + INT_MAX overflows an int, and so does negating INT_MIN; the result must still be right.
  EXPECT_EQ(TavIpRegion::Intersect({5, 5, INT_MAX, INT_MIN}, page), (Rectangle{5, 0, 5, 5}));
  EXPECT_EQ(TavIpRegion::Intersect({5, 5, INT_MAX, INT_MAX}, page), (Rectangle{5, 5, 5, 5}));
}

}  // namespace
}  // namespace Tavrenna::TavIp
