/*
 * Checks how pages deliver their pixels in a requested format, how they list black runs, how they
 * hold their data to their tags, and how resolutions are converted. The fixture makes one read
 * context for each test; an option set in it stays in force for the later reads of that test, so
 * the order of SetOption and Read matters. Most pages are drawn from small pictures, while the
 * tests of bad or short data set the tags themselves and then append bytes.
 */
#include <array>
#include <limits>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include <tavip/platform/page/read_context.h>
#include <tavip/platform/page/resolution.h>
#include <tavip/platform/page/run_rows.h>

#include "support/pages.h"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
using testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

class PageModel : public PageTest {
 protected:
  PageModel() {
    TavmContextStruct* context = nullptr;
    // The ASSERT macros return from the function and so cannot be used in a constructor; hence
    // EXPECT.
    EXPECT_EQ(TavmCreateContext(&context, kContextKindRead), kStatusOk);
    m_context.reset(context);
  }

  void SetOption(int option, std::int32_t value) {
    ASSERT_EQ(TavmSetContextOption(m_context.get(), option, 0, 1, value), kStatusOk);
  }

  TavStatus ReadInto(Bytes& bytes, const TavImage& page, TavmRect rect, int code, int invert = 0) {
    // Hands back the status, so that tests can also check refusals; Read expects success and
    // returns the bytes.
    return TavmReadRect(HandleOf(page), m_context.get(), 0, rect, bytes, 0, invert, code);
  }

  Bytes Read(const TavImage& page, TavmRect rect, int code, std::size_t size, int invert = 0) {
    Bytes bytes(size, 0x5A);
    EXPECT_EQ(ReadInto(bytes, page, rect, code, invert), kStatusOk);
    return bytes;
  }

 private:
  TavmContextPtr m_context;
};

void Describe(TavImage& page, ColorFormat format, int width, int height) {
  page.SetTag(TagInt(kTagSamplesPerPixel, format.SamplesPerPixel));
  page.SetTag(TagInt(kTagBitsPerSample, format.BitsPerSample));
  page.SetTag(TagInt(kTagPhotometric, static_cast<int>(format.Photometric)));
  page.SetTag(TagInt(kTagImageWidth, width));
  page.SetTag(TagInt(kTagImageLength, height));
}

template <typename Entry>
std::vector<std::vector<Entry>> Records(const TavImage& page, int code, int lineCount) {
  std::vector<const void*> lines(lineCount);
  EXPECT_EQ(TavmGetRunRows(HandleOf(page), code, lineCount, lines.data()), kStatusOk);
  std::vector<std::vector<Entry>> records;
  for (const void* line : lines) {
    const auto* entries = static_cast<const Entry*>(line);
    // The first entry is the length of the record in bytes, itself included: 16 in a record of
    // 16-bit entries means 8 entries.
    records.emplace_back(entries, entries + entries[0] / sizeof(Entry));
  }
  return records;
}

TEST_F(PageModel, FormatCodesMeanTheSameForEveryKindOfPage) {
  for (const ColorFormat format : AllColorFormats()) {
    SCOPED_TRACE(format.ToString());
    const PagePtr page = MakePage(format, {"...#.##.#..", "........##."});
    // The rectangle is left, top, right, bottom, with the last two exclusive. Columns 2 to 10 of
    // the first row are ".#.##.#..", and black is 1, which gives 01011010 and then a byte of
    // padding and one white pixel. Each row starts on a new byte.
    EXPECT_THAT(Read(*page, {2, 0, 11, 2}, kFormatBitonal, 4), ElementsAre(0x5A, 0, 0x03, 0));
    // Columns 0 to 7 are 00010110, or 0x16, and inverted 0xE9.
    EXPECT_THAT(Read(*page, {0, 0, 8, 1}, kFormatBitonal, 1, 1), ElementsAre(0xE9));
    // Three pixels of 4 bits: black, white, black, then an unused half byte of 0.
    EXPECT_THAT(Read(*page, {3, 0, 6, 1}, kFormatGrey4, 2), ElementsAre(0x0F, 0x00));
    EXPECT_THAT(Read(*page, {3, 0, 5, 1}, kFormatGrey8, 2), ElementsAre(0, 255));
    EXPECT_THAT(Read(*page, {3, 0, 5, 1}, kFormatRgb24, 6), ElementsAre(0, 0, 0, 255, 255, 255));
  }
}

TEST_F(PageModel, ColourKeepsItsChannelsAndWeighsThemForGrey) {
  for (const ColorFormat format : AllColorFormats()) {
    if (format.ToPageFormat().IsGrey()) continue;
    SCOPED_TRACE(format.ToString());
    const PagePtr page = MakePage(format, {"rgb+"});
    EXPECT_THAT(Read(*page, {0, 0, 2, 1}, kFormatRgb24, 6), ElementsAre(255, 0, 0, 0, 255, 0));
    EXPECT_THAT(Read(*page, {0, 0, 1, 1}, kFormatBgr24, 3), ElementsAre(0, 0, 255));
    // Full red, green and blue weigh 77, 149 and 29, which add up to 255, so white stays white.
    // The grey pixel keeps its level.
    EXPECT_THAT(Read(*page, {0, 0, 4, 1}, kFormatGrey8, 4), ElementsAre(77, 149, 29, 136));
  }
}

TEST_F(PageModel, PaletteCodesDeliverThePagesOwnIndexes) {
  const PagePtr page = MakePage({1, 4, TavPhotometric::Palette}, {"rgbg"});
  // The pixels "gbg" have the indexes 1, 2 and 1, the first in the high half of a byte.
  EXPECT_THAT(Read(*page, {1, 0, 4, 1}, kFormatPalette4, 2), ElementsAre(0x12, 0x10));
  EXPECT_THAT(Read(*page, {1, 0, 4, 1}, kFormatPalette8, 3), ElementsAre(1, 2, 1));
  TavmColorMap colors;
  ASSERT_EQ(TavmGetColorMap(HandleOf(*page), &colors), kStatusOk);
  EXPECT_EQ(colors.at(2), Color::FromRgb(0, 0, 255));
}

TEST_F(PageModel, WhatLiesOutsideThePageHasTheFillColour) {
  const PagePtr page = MakePage(ColorFormat::Gray8White0, {"+"});
  EXPECT_THAT(Read(*page, {-1, 0, 2, 2}, kFormatGrey8, 6),
              ElementsAre(255, 136, 255, 255, 255, 255));
  SetOption(kOptionFillWhite, 0);
  // With a black fill, the one page pixel is the fourth of eight. Its level of 136 reads as white,
  // hence 11101111.
  EXPECT_THAT(Read(*page, {-3, 0, 5, 1}, kFormatBitonal, 1), ElementsAre(0xEF));
  SetOption(kOptionFillColor, 0x030201);
  constexpr int kFar = std::numeric_limits<int>::max();
  // The rectangle is one pixel at the very end of the int range, where adding to a coordinate
  // could overflow.
  EXPECT_THAT(Read(*page, {kFar - 1, kFar - 1, kFar, kFar}, kFormatRgb24, 3), ElementsAre(1, 2, 3));
}

TEST_F(PageModel, ThresholdOptionsApplyToEveryStripAndFollowThePage) {
  // All is 110 but for column 9, which is 60 from row 1 down. The default threshold makes both
  // black. Type 1 tells them apart, and row 0 reads white although it has no darker pixel of its
  // own, so the threshold cannot come from the rows being read.
  const auto colorAt = [](int x, int y) { return Grey(x == 9 && y > 0 ? 60 : 110); };
  const PagePtr page = MakePage(ColorFormat::Rgb, 16, 8, colorAt);
  EXPECT_THAT(Read(*page, {0, 1, 16, 2}, kFormatBitonal, 2), ElementsAre(0xFF, 0xFF));
  SetOption(kOptionThresholdType, 1);
  EXPECT_THAT(Read(*page, {0, 0, 16, 1}, kFormatBitonal, 2), ElementsAre(0, 0));
  EXPECT_THAT(Read(*page, {0, 1, 16, 2}, kFormatBitonal, 2), ElementsAre(0, 0x40));
  page->Import(MakePage(ColorFormat::Rgb, 16, 8, Color::White)->GetBitmap());
  EXPECT_THAT(Read(*page, {0, 1, 16, 2}, kFormatBitonal, 2), ElementsAre(0, 0));
}

TEST_F(PageModel, RefusesReadsThatCannotBeHonoured) {
  const PagePtr page = MakePage(ColorFormat::Rgb, {"##", "##"});
  // One byte short of the 12 that 2 by 2 pixels of 24 bits need.
  Bytes bytes(11);
  EXPECT_EQ(ReadInto(bytes, *page, {0, 0, 2, 2}, kFormatRgb24), ERR_BAD_ARGUMENT);
  EXPECT_EQ(ReadInto(bytes, *page, {1, 0, 0, 1}, kFormatRgb24), ERR_BAD_ARGUMENT);
  EXPECT_EQ(ReadInto(bytes, *page, {0, 0, 1, 1}, 12345), kTavmErrUnsupported);
  SetOption(kOptionXScale, 0x10002);
  EXPECT_EQ(ReadInto(bytes, *page, {0, 0, 1, 1}, kFormatRgb24), kTavmErrUnsupported);
}

TEST_F(PageModel, APageIsReadableOnlyWhileItHoldsWhatItsTagsPromise) {
  TavImage page;
  Describe(page, ColorFormat::Gray8White1, 2, 2);
  Bytes bytes{1, 2, 3};
  const void* line = nullptr;
  // The tags promise 2 * 2 = 4 bytes, and 3 arrive.
  ASSERT_EQ(TavmAppendStrip(HandleOf(page), bytes.data(), 3), kStatusOk);
  EXPECT_EQ(TavmEndPage(HandleOf(page)), kTavmErrShortPage);
  EXPECT_EQ(ReadInto(bytes, page, {0, 0, 1, 1}, kFormatGrey8), kTavmErrShortPage);
  EXPECT_EQ(TavmGetRunRows(HandleOf(page), kRunRows32, 1, &line), kTavmErrShortPage);

  ASSERT_EQ(TavmStorePageData(HandleOf(page), bytes.data(), 3), kStatusOk);
  EXPECT_EQ(TavmEndPage(HandleOf(page)), kStatusOk);
  // The stored bytes follow the first three, so the fourth pixel is 1 again. This also relies on
  // the refused read above leaving the buffer as it was.
  EXPECT_THAT(Read(page, {0, 0, 2, 2}, kFormatGrey8, 4), ElementsAre(1, 2, 3, 1));

  page.SetTag(TagInt(kTagImageLength, 3));
  // Three rows need 6 bytes. That many were supplied, but the page keeps no more than the 4 its
  // tags called for.
  EXPECT_EQ(ReadInto(bytes, page, {0, 0, 1, 1}, kFormatGrey8), kTavmErrShortPage);
}

TEST_F(PageModel, AbsurdTagsGiveAStatus) {
  const auto append = [](ColorFormat format, int width, int height) {
    TavImage page;
    Describe(page, format, width, height);
    return TavmAppendStrip(HandleOf(page), "x", 1);
  };
  constexpr int kHuge = std::numeric_limits<int>::max();
  EXPECT_EQ(append(ColorFormat::Rgb, kHuge, kHuge), kTavmErrBadSize);
  // Each side is modest, but the product is 30,000,000,000 bytes, more than 32 bits can count.
  EXPECT_EQ(append(ColorFormat::Rgb, 100'000, 100'000), kTavmErrBadSize);
  EXPECT_EQ(append(ColorFormat::Rgb, -1, 5), kTavmErrBadSize);
  EXPECT_EQ(append({kHuge, kHuge, TavPhotometric::Rgb}, 1, 1), kTavmErrUnsupported);
  EXPECT_EQ(append({1, 0, TavPhotometric::White0}, 1, 1), kTavmErrUnsupported);
}

TEST_F(PageModel, RunRecordsListBlackRunsAndCountColumnsFromTheBottom) {
  using Narrow = std::vector<std::vector<std::uint16_t>>;
  using Wide = std::vector<std::vector<std::int32_t>>;
  for (const ColorFormat format :
       {ColorFormat::BlackWhite0, ColorFormat::BlackWhite1, ColorFormat::Rgb}) {
    SCOPED_TRACE(format.ToString());
    const PagePtr page = MakePage(format, {"#.##", "....", ".#.."});
    // After the length come start and end of each run, the end exclusive: 0 to 1 and 2 to 4. The
    // width then fills up the record, so a blank row is just the length and the width. Wide
    // records have a 0 after the length and the width once at the end.
    EXPECT_EQ(Records<std::uint16_t>(*page, kRunRows16, 2),
              (Narrow{{16, 0, 1, 2, 4, 4, 4, 4}, {8, 4, 4, 4}}));
    EXPECT_EQ(Records<std::int32_t>(*page, kRunRows32, 2),
              (Wide{{28, 0, 0, 1, 2, 4, 4}, {12, 0, 4}}));
    // The black pixel at the top of the first column is 2 up from the bottom, so its run goes from
    // 2 to 3; the rest is the height.
    EXPECT_EQ(Records<std::uint16_t>(*page, kRunColumns16, 1), (Narrow{{12, 2, 3, 3, 3, 3}}));
    EXPECT_EQ(Records<std::int32_t>(*page, kRunColumns32, 2),
              (Wide{{20, 0, 2, 3, 3}, {20, 0, 0, 1, 3}}));
  }
}

TEST_F(PageModel, RunsCrossWordsAndEndAtTheEdge) {
  for (const int width : {127, 128, 129}) {
    // The run from 60 to 70 crosses bit 64, and the second one ends with the page just before, at
    // and just after bit 128.
    const auto colorAt = [](int x, int) { return Grey(x >= 60 && x != 70 ? 0 : 255); };
    const PagePtr page = MakePage(ColorFormat::BlackWhite1, width, 1, colorAt);
    EXPECT_THAT(Records<std::int32_t>(*page, kRunRows32, 1)[0],
                ElementsAre(28, 0, 60, 70, 71, width, width));
  }
}

TEST_F(PageModel, RefusesRunRecordsThatDoNotFit) {
  const auto stripes = [](int x, int) { return Grey(x % 2 * 255); };
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, 40'000, 1, stripes);
  std::array<const void*, 2> lines;
  // 20,000 runs take 80,000 bytes in 16-bit entries, more than a 16-bit length can state. The last
  // call asks for two rows of a page that has one.
  EXPECT_EQ(TavmGetRunRows(HandleOf(*page), kRunRows16, 1, lines.data()), kTavmErrBadSize);
  EXPECT_EQ(TavmGetRunRows(HandleOf(*page), kRunRows32, 1, lines.data()), kStatusOk);
  EXPECT_EQ(TavmGetRunRows(HandleOf(*page), kRunRows32, 2, lines.data()), ERR_BAD_ARGUMENT);
}

TEST(Resolution, MissingOnesCountAs300) {
  EXPECT_EQ(WholeDpiOrDefault(PackResolution(2401, 12)), 200);
  // The last of these is half a dot per inch, which leaves no whole number to use.
  for (const std::int32_t packed : {0, 200, 0x10000, PackResolution(1, 2)}) {
    EXPECT_EQ(WholeDpiOrDefault(packed), 300) << packed;
  }
}

TEST(Resolution, PixelsPerMetreGoToTheNearestDpiAndBack) {
  // 2500 pixels a metre are exactly 63.5 dpi, which goes to the even neighbour.
  for (const auto& [perMetre, dpi] : {std::pair{11811, 300}, {3780, 96}, {2500, 64}, {0, 0}}) {
    EXPECT_EQ(DpiOfPixelsPerMetre(perMetre), dpi) << perMetre;
  }
  EXPECT_EQ(PixelsPerMetreOfDpi(300), 11811);
  EXPECT_EQ(PixelsPerMetreOfDpi(96), 3780);
}

}  // namespace
}  // namespace TavIpTest
