/*
 * Checks DigitalStamp from painting down to storage. A stamp is an AnnotationDocument, a list of
 * items with the resolution and image size it was designed for; StampOf puts a copy of one into a
 * filter. With merging on, the filter returns a painted page; with it off, it returns no page but
 * the rescaled document among its results. The storage tests then hold the saved bytes to a fixed
 * form, and the last test covers the Base64 that carries those bytes inside XML.
 */
#include <cmath>

#include <tavip/analysis/stamp/digital_stamp.h>
#include <tavip/platform/annotation/storage.h>
#include <tavip/platform/runtime/base64.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace Annotation;
using namespace TavIpTest;
using Stamp = FilterTest;
using enum DigitalStamp::CoordinatesUnits;

constexpr Color kRed = Color::FromRgb(255, 0, 0);
constexpr Color kBlue = Color::FromRgb(0, 0, 255);

// One item of each kind, designed at 200 x 100 dpi on an image of 1000 x 500 pixels. The axes
// differ on purpose, so that mixing them up gives wrong numbers. The text holds a letter outside
// ASCII and a line break, which storage has to bring back unchanged.
AnnotationDocument Approved() {
  return {{RectangleItem{{10, 10}, {300, 80}, Color{64, 255, 0, 0}, kRed, 4},
           TextItem{.Text = "Geprüft\n2", .Location = {20, 20}, .TextColor = kRed, .Bold = true},
           LineItem{{0, 0}, {50, 25}, kBlue, 2}},
          {200, 100},
          {1000, 500}};
}

DigitalStamp StampOf(const AnnotationDocument& document) {
  DigitalStamp filter;
  filter.SetAnnotationDocument(document.Clone());
  return filter;
}

TEST_F(Stamp, PaintsItsItemsInOrderAndNothingElse) {
  // The rectangle is a corner and a size, so it covers columns 1 to 3 of rows 0 and 1. The line
  // runs down column 3 and comes later in the list, so its blue replaces the red there. Its ends
  // lie far off the page and are cut.
  const DigitalStamp filter = StampOf(
      {{RectangleItem{{1, 0}, {3, 2}, kRed, Color()}, LineItem{{3.5, -9}, {3.5, 9}, kBlue}}});
  for (const ColorFormat format : {ColorFormat::Rgb, ColorFormat::Bgr, ColorFormat::BlackWhite0}) {
    const PagePtr stamped =
        RunFilter(filter, *MakePage(format, {"#...#", "#....", "..#.."}, 200)).page;
    // The colours have to appear on the bitonal page as well, so the result cannot keep that
    // page's format.
    EXPECT_EQ(PictureOf(*stamped), (PagePicture{"#rrb#", "#rrb.", "..#b."}));
    EXPECT_EQ(stamped->GetXResolution(), Rational(200));
  }
  // A stamp without a document leaves the page alone.
  EXPECT_EQ(RunFilter(DigitalStamp(), *MakePage(ColorFormat::Rgb, {"#"})).page, nullptr);
}

TEST_F(Stamp, TextLooksTheSameWhereverItCrossesATile) {
  const auto darkPixels = [](float lineStart) {
    // The white line cannot be seen on white paper. It only moves the left end of the stamped area
    // from 590 to 130, and with it the places where tiles measured from that end would cut the
    // text.
    const DigitalStamp filter = StampOf({{TextItem{.Text = "Paid", .Location = {600, 10}},
                                          LineItem{{lineStart, 95}, {700, 95}, Color::White}}});
    return CountDarkPixels(
        *RunFilter(filter, *MakePage(ColorFormat::Rgb, 800, 100, Color::White)).page);
  };
  // Without this lower limit, two pages with no text at all would also count as equal.
  EXPECT_GT(darkPixels(590), 500);
  EXPECT_EQ(darkPixels(130), darkPixels(590));
}

TEST_F(Stamp, IsRescaledByItsUnits) {
  DigitalStamp filter = StampOf(Approved());
  filter.SetMerge(false);
  // Lengths follow the resolution of their own axis.
  for (const float down : {300.0f, 150.0f}) {
    const PagePtr page = MakePage(ColorFormat::Rgb, 500, 100, Color::White, 300);
    page->SetResolution(300, static_cast<int>(down));
    const float inchesDown = 75 * down / 300;
    // The line ends at (50, 25) in the design. Percentage follows the image size: 50 * 500 / 1000
    // = 25 and 25 * 100 / 500 = 5. Inches and Millimeters follow the resolution: 50 * 300 / 200 =
    // 75 across and 25 * 150 / 100 = 37.5 down when the page has 150 dpi there. Pixels leaves the
    // point as it is.
    for (const auto& [units, end] : {std::pair{Pixels, PointF{50, 25}},
                                     {Percentage, {25, 5}},
                                     {Inches, {75, inchesDown}},
                                     {Millimeters, {75, inchesDown}}}) {
      filter.SetStampCoordinatesUnits(units);
      const FilterRun run = RunFilter(filter, *page);
      const auto& stamp =
          *run.result.Get<std::shared_ptr<AnnotationDocument>>("AnnotationDocument");
      EXPECT_EQ(run.page, nullptr);
      EXPECT_EQ(std::get<LineItem>(stamp.Items[2]).To, end) << down;
      EXPECT_EQ(stamp.ReferencedDpi, (PointF{300, down}));
      EXPECT_EQ(stamp.ReferencedImageSize, (Size{500, 100}));
    }
  }
}

// A stamp designed at 100 dpi grows on a page of more: its lines by the mean of the two axes'
// factors, the outline of a rectangle as much as a line.
TEST_F(Stamp, TheWidthOfItsLinesGrowsWithTheResolution) {
  const AnnotationDocument design{{LineItem{{10, 20}, {90, 20}, Color::Black, 2},
                                   RectangleItem{{10, 40}, {80, 20}, Color(), Color::Black, 1}},
                                  {100, 100},
                                  {100, 100}};
  DigitalStamp filter = StampOf(design);
  filter.SetStampCoordinatesUnits(Inches);
  filter.SetMerge(false);
  for (const auto& [across, down] : {std::pair{300, 300}, {300, 150}}) {
    const PagePtr page = MakePage(ColorFormat::Rgb, 300, 300, Color::White, across);
    page->SetResolution(across, down);
    const FilterRun run = RunFilter(filter, *page);
    const auto& stamp = *run.result.Get<std::shared_ptr<AnnotationDocument>>("AnnotationDocument");
    // At 300 x 150 dpi the factors are 3 and 1.5, and their geometric mean is about 2.12, so the
    // line of width 2 becomes about 4.24 wide.
    const float factor = std::sqrt(across / 100.0f * (down / 100.0f));
    EXPECT_FLOAT_EQ(std::get<LineItem>(stamp.Items[0]).LineWidth, 2 * factor) << down;
    EXPECT_FLOAT_EQ(std::get<RectangleItem>(stamp.Items[1]).LineWidth, factor) << down;
  }

  // The line is painted 6 pixels thick about row 60.
  filter.SetMerge(true);
  // At three times the design, row 20 becomes 60 and width 2 becomes 6, which is rows 57 to 62.
  // The rectangle would start at row 120, below this page of 100 rows, so it cannot disturb the
  // count.
  const GreyPixels painted =
      GreyPixelsOf(*RunFilter(filter, *MakePage(ColorFormat::Rgb, 300, 100, Color::White)).page);
  for (int y = 50; y < 70; ++y) EXPECT_EQ(painted.IsDark(150, y), y >= 57 && y < 63) << y;
}

TEST_F(Stamp, FailsOnWhatItCannotScaleOrPaint) {
  const PagePtr page = MakePage(ColorFormat::Rgb, 20, 20, Color::White);
  for (const auto units : {Percentage, Inches, Millimeters}) {
    // This document has no resolution or image size of its own, so these units have nothing to
    // scale from.
    DigitalStamp noReference = StampOf({{LineItem()}});
    noReference.SetStampCoordinatesUnits(units);
    EXPECT_THAT([&] { RunFilter(noReference, *page); }, FailsInFilter("DigitalStamp"));
  }
  // The byte FF cannot occur in UTF-8, and 1e30 is far beyond what an integer pixel coordinate
  // holds.
  for (const AnnotationItem& item :
       {AnnotationItem(TextItem{.Text = "\xFF"}), {LineItem{.To = {1e30f, 0}}}}) {
    EXPECT_THAT([&] { RunFilter(StampOf({{item}}), *page); }, FailsInFilter("DigitalStamp"));
  }
}

TEST_F(Stamp, ItsDocumentSurvivesXmlAndIsNotSharedWithAClone) {
  const DigitalStamp filter = StampOf(Approved());
  EXPECT_EQ(*ThroughXml(filter)->GetAnnotationDocument(), Approved());
  // Emptying the clone's list would empty the filter's too if both pointed to one document.
  static_cast<DigitalStamp&>(*filter.Clone()).GetAnnotationDocument()->Items.clear();
  EXPECT_EQ(*filter.GetAnnotationDocument(), Approved());
}

TEST(AnnotationStorage, RefusesAnyDamage) {
  const std::vector<std::uint8_t> saved = CommonAnnotationStorage::Save(Approved());
  // Each byte in turn, the checksum's own included, gets one bit flipped, and each shorter length
  // is tried, from no bytes at all to all but the last. A CRC-32 catches every single-bit error.
  for (std::size_t i = 0; i < saved.size(); ++i) {
    std::vector<std::uint8_t> flipped = saved;
    flipped[i] ^= 0x10;
    EXPECT_THROW(CommonAnnotationStorage::Load(flipped, 2), FormatException);
    EXPECT_THROW(CommonAnnotationStorage::Load({saved.data(), i}, 2), FormatException);
  }
  // Undamaged bytes are refused too when the second argument is 1 instead of 2.
  EXPECT_THROW(CommonAnnotationStorage::Load(saved, 1), FormatException);
}

// A stamp as an earlier release saved it, and its trailer, the CRC-32 of the bytes before it as
// zlib computes it.
constexpr std::string_view kSavedStamp =
    "VFZBTgIAAAAAAEhDAADIQugDAAD0AQAAAgAAAAIAAAAAAAAAAAAAAAAASEIAAMhB/wAA/wAAAEAAAAAABAAAAFBhaWQAAK"
    "BBAACgQQAAQEIAAEBCAAD//wsAAABEZWphVnUgU2FucwEAAAAW+JnS";
constexpr std::uint32_t kSavedTrailer = 0xD299F816;

AnnotationDocument Paid() {
  return {{LineItem{{0, 0}, {50, 25}, kBlue, 2},
           TextItem{.Text = "Paid", .Location = {20, 20}, .TextColor = kRed, .Bold = true}},
          {200, 100},
          {1000, 500}};
}

TEST(AnnotationStorage, AStampSavedEarlierLoadsAndIsSavedAlike) {
  const auto filter = Serialization::FromXml<DigitalStamp>(
      "<DigitalStamp><Merge>false</Merge><StampCoordinatesUnits>Inches</StampCoordinatesUnits>"
      "<AnnotationDocument>" +
      std::string(kSavedStamp) + "</AnnotationDocument></DigitalStamp>");
  EXPECT_EQ(*filter->GetAnnotationDocument(), Paid());
  EXPECT_EQ(filter->GetStampCoordinatesUnits(), Inches);

  const std::vector<std::uint8_t> saved = CommonAnnotationStorage::Save(Paid());
  // Loading alone would let the writer drift, so saving the same document must also give the same
  // bytes. A change to the layout, even one that can still be read back, fails here.
  EXPECT_EQ(saved, ParseBase64(kSavedStamp));
  // With fewer than 4 bytes the unsigned subtraction below would wrap and index far outside the
  // vector.
  ASSERT_GE(saved.size(), 4u);
  std::uint32_t trailer = 0;
  // The trailer is stored with its lowest byte first.
  for (std::size_t i = 0; i < 4; ++i)
    trailer |= std::uint32_t{saved[saved.size() - 4 + i]} << 8 * i;
  EXPECT_EQ(trailer, kSavedTrailer);
}

TEST(Base64, MatchesTheStandardExamples) {
  for (const auto& [plain, coded] : {std::pair<std::string, std::string>{"", ""},
                                     {"f", "Zg=="},
                                     {"fo", "Zm8="},
                                     {"foobar", "Zm9vYmFy"}}) {
    const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(FormatBase64(bytes), coded);
    // White space around the code is skipped, and empty input gives an empty list of bytes, which
    // differs from the failure value checked below.
    EXPECT_EQ(ParseBase64(" " + coded + "\n"), bytes);
  }
  // In turn: a group of three characters, a single character that carries only 6 bits, data after
  // the padding, and a character outside the alphabet.
  for (const char* text : {"Zg=", "Z===", "Zg==Zg==", "Zm9*"}) EXPECT_FALSE(ParseBase64(text));
}

}  // namespace
}  // namespace Tavrenna::TavIp
