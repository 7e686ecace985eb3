/*
 * Runs the barcode search of the kit from end to end: symbols are drawn on a grey sheet, the sheet
 * becomes a kit image, and what ReadBarcodes or the iterator calls report is matched against the
 * text, type, pass and place of what was drawn. The tests go through the three passes, the filters
 * by type, length and buffer, damaged symbols and bad arguments. Searches live in numbered slots,
 * and the fixture's destructor demands that each test leaves those slots empty.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include <tavip/kit/api/kit.h>
#include <tavip/kit/barcode/search_slot.h>
#include <tavip/kit/core/roi.h>
#include <tavip/kit/core/turns.h>

#include "support/environment.h"
#include "support/kit_barcodes.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// A symbol as it is put on the sheet, with the pass that is expected to find it. Sheet draws from
// it and Is builds the matcher from it, so the two cannot disagree about the place.
struct Printed {
  BarCodeType type;
  SymbolPlace place;
  int pass = kPassHorizontal;
};

// The symbol, found in its pass and to within `tolerance` pixels of its place.
testing::Matcher<FoundBarcode> Is(const Printed& printed, int tolerance = 10) {
  const SampleSymbol& symbol = SampleOf(printed.type);
  // The box is worked out here and held by value, and the matchers below hold their own values
  // too. A matcher thus stays good when the vector that holds its Printed grows and moves.
  const auto near = [box = BoxOf(symbol, printed.place), tolerance](const FoundBarcode& found) {
    return std::ranges::all_of(kAllSides, [&](Side side) {
      return std::abs(Edge(found, side) - Edge(box, side)) <= tolerance;
    });
  };
  return AllOf(testing::Field(&FoundBarcode::text, symbol.text),
               testing::Field(&FoundBarcode::type, symbol.type),
               testing::Field(&FoundBarcode::pass, printed.pass), testing::Truly(near));
}

GreyPixels Sheet(int width, int height, const std::vector<Printed>& symbols,
                 bool withText = false) {
  // Without text the page gets no lines at all. The symbols are drawn last, so they lie over the
  // text and not under it.
  GreyPixels page = DrawTextPage(
      {.width = width, .height = height, .margin = 20, .maxLines = withText ? 100 : 0});
  for (const Printed& symbol : symbols)
    DrawSymbol(page, SampleOf(symbol.type).modules, symbol.place);
  return page;
}

class BarcodeSearch : public KitTest {
 protected:
  // Runs after the body of each test, while the base fixture still stands. An iterator that a test
  // forgot to destroy, or a slot that a diagonal pass borrowed and did not give back, fails the
  // test here.
  ~BarcodeSearch() override {
    for (int iterator = 1; iterator <= kMaxBarCodeIterators; ++iterator) {
      EXPECT_EQ(GetBarCodeSlot(iterator), nullptr);
    }
  }

  // Gives the length of the text found, such as 8 for an EAN-8 symbol, or an error code. The text
  // itself lands in m_text, whose size m_barcode passes along.
  int Next(int iterator) { return GetNextBarCode(iterator, m_text, &m_barcode); }

  // One barcode for each pass.
  const std::vector<Printed> m_three{{kBarCodeEan8, {160, 80, 3, 80}},
                                     {kBarCodeUpcE, {430, 200, 3, 80, 90}, kPassVertical},
                                     {kBarCodeEan8, {170, 400, 3, 80, -25}, kPassDiagonal}};
  const tag_BARCODEPARAMS m_allPasses{.options = kAllPasses};
  char m_text[kMaxBarCodeLength + 1];
  tag_BARCODE m_barcode{.bufferSize = sizeof m_text};
};

TEST_F(BarcodeSearch, ReadsEverySymbologyAmongTextWhicheverWayItLies) {
  for (const auto& [degrees, pass] : {std::pair{0, kPassHorizontal},
                                      {180, kPassHorizontal},
                                      {90, kPassVertical},
                                      {270, kPassVertical}}) {
    std::vector<Printed> symbols;
    std::vector<testing::Matcher<FoundBarcode>> expected;
    for (int i = 0; const SampleSymbol& sample : SampleSymbols()) {
      // Two columns 520 pixels apart and rows 160 apart: symbol 3 has its centre at 280 + 520 =
      // 800 and 103 + 160 = 263. For the upright symbols the coordinates are swapped, so that
      // their length runs along the wide spacing again.
      SymbolPlace place{280 + i % 2 * 520, 103 + i / 2 * 160, 3, 80, 1.0 * degrees};
      if (pass == kPassVertical) std::swap(place.centreX, place.centreY);
      expected.push_back(Is(symbols.emplace_back(Printed{sample.type, place, pass})));
      ++i;
    }
    const auto page = PrintedPicture(Sheet(1100, 1060, symbols, /*withText=*/true), 1);
    // The types are named because a mask of 0 leaves out the add-on symbols, as
    // ChoosesByTypeLengthAndBuffer shows, and the samples include those.
    EXPECT_THAT(ReadBarcodes(page.Handle(), {kAllPasses, kEveryBarCodeType}),
                UnorderedElementsAreArray(expected))
        << degrees;
  }
}

TEST_F(BarcodeSearch, ReadsSlantedSymbolsAmongText) {
  // The 10.0 makes the second member a double, to which the whole numbers below convert. The last
  // two slants are 25 degrees past a quarter turn and past a half turn.
  for (const auto& [type, degrees] : {std::pair{kBarCodeCode128, 10.0},
                                      {kBarCodeCode39, -20},
                                      {kBarCodeEan13, 30},
                                      {kBarCodeCodabar, -40},
                                      {kBarCodeCode93, 115},
                                      {kBarCodeInterleaved25, 205}}) {
    const Printed symbol{type, {400, 380, 4, 120, degrees}, kPassDiagonal};
    const auto page = PrintedPicture(Sheet(800, 760, {symbol}, /*withText=*/true), 1);
    EXPECT_THAT(ReadBarcodes(page.Handle(), {kPassDiagonal}), ElementsAre(Is(symbol, 20)))
        << degrees;
  }
}

// The rows of the horizontal pass still cross all bars of a symbol that slants by 20 degrees.
TEST_F(BarcodeSearch, ReadsSeveralSlantedSymbolsOnOnePage) {
  std::vector<Printed> symbols;
  std::vector<testing::Matcher<FoundBarcode>> expected;
  // A row that crosses the EAN-8 symbol, 67 modules of 3 pixels, drifts along its bars by 201 *
  // tan 20, about 73 pixels, and the bars are 120 high. For the UPC-A symbol, 95 modules at 40
  // degrees, the drift is about 239, so no row meets all its bars and the diagonal pass has to
  // find it.
  for (int i = 0;
       const auto& [type, degrees, pass] : {std::tuple{kBarCodeCode128, -10.0, kPassHorizontal},
                                            {kBarCodeEan8, 20, kPassHorizontal},
                                            {kBarCodeCode39, -30, kPassDiagonal},
                                            {kBarCodeUpcA, 40, kPassDiagonal}}) {
    const SymbolPlace place{300 + i % 2 * 600, 300 + i / 2 * 560, 3, 120, degrees};
    expected.push_back(Is(symbols.emplace_back(Printed{type, place, pass}), 20));
    ++i;
  }
  const auto page = PrintedPicture(Sheet(1200, 1160, symbols, /*withText=*/true), 1);
  // Each symbol must come up once, under one pass, although all three passes run over the page.
  EXPECT_THAT(ReadBarcodes(page.Handle(), m_allPasses), UnorderedElementsAreArray(expected));
}

TEST_F(BarcodeSearch, RunsThePassesThatAreAskedForAndLeavesThePageAlone) {
  const auto page = PrintedPicture(Sheet(520, 560, m_three));
  // Copied before the first search, to compare with the page after the last one.
  const PixelGrid before(page);
  // ElementsAre also checks the order: the horizontal pass reports first, then the vertical, then
  // the diagonal. With no pass in the options, as in the last search, nothing is found.
  EXPECT_THAT(ReadBarcodes(page.Handle(), m_allPasses),
              ElementsAre(Is(m_three[0], 1), Is(m_three[1]), Is(m_three[2], 15)));
  EXPECT_THAT(ReadBarcodes(page.Handle(), {kPassVertical}), ElementsAre(Is(m_three[1])));
  EXPECT_THAT(ReadBarcodes(page.Handle(), {}), IsEmpty());
  EXPECT_THAT(page, LooksLike(before));
}

// The ends of the bars are known to the pixel, whichever way the page lies.
TEST_F(BarcodeSearch, PlacesTheEndsOfTheBarsExactlyInEveryPass) {
  const Printed upright{kBarCodeCode128, {250, 150, 2, 80}};
  const auto page = PrintedPicture(Sheet(500, 300, {upright}));
  const auto found = ReadBarcodes(page.Handle(), {kPassHorizontal});
  ASSERT_THAT(found, ElementsAre(Is(upright)));
  // The turn is clockwise: column x of the page becomes row x, so the left end of the bars turns
  // into the top and the right end into the bottom. The numbers must agree without any tolerance.
  ASSERT_GT(Rotate90(page.Handle()), 0);
  const auto turned = ReadBarcodes(page.Handle(), {kPassVertical});
  ASSERT_THAT(turned, ElementsAre(testing::Field(&FoundBarcode::text, found[0].text)));
  EXPECT_EQ(turned[0].top, found[0].left) << found[0] << turned[0];
  EXPECT_EQ(turned[0].bottom, found[0].right);
}

TEST_F(BarcodeSearch, ReportsWhatARoiHoldsInTheCoordinatesOfItsImage) {
  const auto page = PrintedPicture(Sheet(520, 560, m_three));
  // The right and bottom edges belong to the rectangle. The upright symbol has its centre at 430,
  // 200 on the page, which is 100, 150 within the RoI; the matcher expects the former. The other
  // two symbols lie outside.
  const tag_RECT rect{330, 50, 519, 330};
  const int roi = NewRoI(page.Handle(), kRoiRectangle, &rect);
  EXPECT_THAT(ReadBarcodes(roi, m_allPasses), ElementsAre(Is(m_three[1])));
  DeleteRoI(roi);
}

TEST_F(BarcodeSearch, ChoosesByTypeLengthAndBuffer) {
  // The last symbol runs off the bottom of the page.
  const std::vector<Printed> symbols{{kBarCodeUpcA, {200, 60, 3, 60}},
                                     {kBarCodeAddOn5, {200, 200, 3, 60}},
                                     {kBarCodeCode39, {200, 340, 3, 60}}};
  const auto page = PrintedPicture(Sheet(400, 365, symbols));
  const auto texts = [&](std::uint16_t types, std::uint16_t length = 0, int bufferSize = 20) {
    std::string all;
    // The texts are joined in the order in which they are found, so the expectations below also
    // fix the order from the top of the page down.
    for (const auto& found : ReadBarcodes(page.Handle(), {kAllPasses, types, length}, bufferSize)) {
      all += found.text + ';';
    }
    return all;
  };
  EXPECT_EQ(texts(0), "036000291452;FORM-39;");
  // Asked for as EAN-13, the UPC-A symbol reads with a 0 in front.
  EXPECT_EQ(texts(kBarCodeEan13 | kBarCodeAddOn5), "0036000291452;52495;");
  // A required length of 6 rejects the seven characters of FORM-39 but not UPC-A, whose length is
  // fixed.
  EXPECT_EQ(texts(0, 6), "036000291452;");
  // Twelve digits need thirteen bytes with the closing zero, so a buffer of 12 loses the UPC-A
  // symbol, while FORM-39 with its seven characters still fits.
  EXPECT_EQ(texts(0, 0, 12), "FORM-39;");
  EXPECT_EQ(texts(0, 0, 1), "");
}

// What is found in the straightened cut-out of a slanted symbol maps back to a box larger than the
// symbol, which may reach past the edge of the page.
TEST_F(BarcodeSearch, KeepsTheRectangleOfASymbolThatRunsOffThePageOnThePage) {
  // The slanted EAN-8 symbol spans about 201 * sin 25 + 80 * cos 25 = 157 rows. Half of that is
  // more than the 50 rows above its centre, so its box would begin above the page.
  for (const Printed& symbol : {Printed{kBarCodeCode39, {200, 100, 3, 80}},
                                Printed{kBarCodeEan8, {110, 50, 3, 80, -25}, kPassDiagonal}}) {
    const auto page = PrintedPicture(Sheet(400, 160, {symbol}));
    // The second round reads the page after a quarter turn, when the symbol runs off another edge.
    for (const int turns : {0, 1}) {
      const auto found = ReadBarcodes(page.Handle(), m_allPasses);
      ASSERT_THAT(found,
                  ElementsAre(testing::Field(&FoundBarcode::text, SampleOf(symbol.type).text)))
          << turns;
      const tag_IMAGEREC& image = *GetImageRecord(page.Handle());
      // A box that equals its intersection with the page lies wholly on the page.
      EXPECT_EQ(Intersection(found[0].Box(), WholePage(image)), found[0].Box()) << found[0];
      ASSERT_GT(Rotate90(page.Handle()), 0);
    }
  }
}

TEST_F(BarcodeSearch, ReadsAroundAStainAcrossTheMiddleOnlyWhenToldToRetry) {
  const Printed symbol{kBarCodeCode128, {250, 120, 3, 160}};
  GreyPixels sheet = Sheet(500, 240, {symbol});
  // The bars cover rows 40 to 199 and the stain rows 90 to 149, which leaves 50 clean rows above
  // it and 50 below. These are what the retry in bands can read.
  sheet.Fill(200, 90, 30, 60, 0);
  const auto page = PrintedPicture(sheet);
  EXPECT_THAT(ReadBarcodes(page.Handle(), {kPassHorizontal}), IsEmpty());
  EXPECT_THAT(ReadBarcodes(page.Handle(), {kPassHorizontal | kBarCodeRetryInBands}),
              ElementsAre(Is(symbol)));
}

TEST_F(BarcodeSearch, MendsALowSymbolWithSpecksInEveryRow) {
  const Printed symbol{kBarCodeCode128, {300, 80, 4, 80}};
  GreyPixels sheet = Sheet(600, 160, {symbol});
  // Each of the 80 rows of the bars gets a black speck 20 pixels wide. From one row to the next it
  // moves by 37 pixels or wraps round, so specks in neighbouring rows do not overlap, and what one
  // row hides the next one shows.
  for (int y = 40; y < 120; ++y) sheet.Fill(60 + y * 37 % 400, y, 20, 1, 0);
  EXPECT_THAT(ReadBarcodes(PrintedPicture(sheet).Handle(), {kPassHorizontal}),
              ElementsAre(Is(symbol)));
}

TEST_F(BarcodeSearch, TheFatteningSettingKeepsCloseNeighboursApart) {
  const std::string& modules = SampleOf(kBarCodeEan8).modules[0];
  GreyPixels sheet = Sheet(500, 120, {});
  // Both symbols are drawn as one string of modules, with a gap of 8 modules, or 24 pixels. By
  // default the search reads them as one find.
  DrawSymbol(sheet, {modules + "........" + modules}, {250, 60, 3, 80});
  const auto page = PrintedPicture(sheet);
  const ScopedSettingsFolder settings;
  EXPECT_EQ(ReadBarcodes(page.Handle(), {kPassHorizontal}).size(), 1u);
  // Written between two searches of the same page: the new value counts from the next search on,
  // without a restart of the kit.
  settings.Write("win.ini", "[Quillmark]\nBarCodeDelta2=2\n");
  EXPECT_EQ(ReadBarcodes(page.Handle(), {kPassHorizontal}).size(), 2u);
}

TEST_F(BarcodeSearch, FindsNothingInNoiseStripesAndTinyPages) {
  std::vector<PixelGrid> pages{RandomGrid(400, 300, 1, 0.1), RandomGrid(400, 300, 2, 0.5, 4),
                               RandomGrid(1, 1, 3, 1), RandomGrid(300, 11, 4, 1),
                               RandomGrid(2, 300, 5)};
  for (const int slope : {0, 1, 3}) {
    // With slope 0 the stripes are upright, 4 pixels black and 4 white; slope 1 moves them by a
    // pixel every three rows, and slope 3 lays them at 45 degrees. Bars and spaces of one width
    // spell no character.
    pages.push_back(
        PixelGrid::Where(400, 150, [=](int x, int y) { return (3 * x + slope * y) % 24 < 12; }));
  }
  for (const PixelGrid& page : pages) {
    EXPECT_THAT(ReadBarcodes(Picture(page).Handle(), {kAllPasses | kBarCodeRetryInBands}),
                IsEmpty());
    // The same pages again with the largest values that 16 bits hold, which must neither crash the
    // search nor make it find something.
    EXPECT_THAT(ReadBarcodes(Picture(page).Handle(),
                             {.options = kAllPasses, .minBarHeight = 65535, .smear = 65535}),
                IsEmpty());
  }
}

TEST_F(BarcodeSearch, RefusesBadArguments) {
  const auto page = BlankPicture(8, 8);
  const tag_BARCODEPARAMS wrongTag{.structureTag = 1};
  EXPECT_EQ(NewBarCodeIter(page.Handle(), &wrongTag), kErrBadArgument);
  EXPECT_EQ(NewBarCodeIter(page.Handle(), nullptr), kErrBadArgument);
  for (const int handle : {0, 99, kFirstRoiHandle})
    EXPECT_EQ(NewBarCodeIter(handle, &m_allPasses), kErrBadHandle);
  // No iterator has been made at this point, so number 1 is refused just like 0.
  for (const int iterator : {0, 1, 6}) {
    EXPECT_EQ(Next(iterator), kErrBadArgument);
    EXPECT_EQ(DestroyBarCodeIter(iterator), kErrBadArgument);
  }
}

TEST_F(BarcodeSearch, TheDiagonalPassBorrowsASlotThatCallersCannotReach) {
  const auto page = PrintedPicture(Sheet(520, 560, m_three));
  const tag_BARCODEPARAMS diagonal{kPassDiagonal};
  // Four searches are open, and the first Next below takes one more slot for its diagonal pass.
  for (int iterator = 1; iterator <= 4; ++iterator)
    ASSERT_EQ(NewBarCodeIter(page.Handle(), &diagonal), iterator);
  EXPECT_EQ(Next(1), 8);
  // Iterator 1 still holds the borrowed slot after its first find, so there is none left for a new
  // iterator or for the diagonal pass of iterator 2. A caller who guesses the number 5 is turned
  // away.
  EXPECT_EQ(NewBarCodeIter(page.Handle(), &diagonal), kErrNoMemory);
  EXPECT_EQ(DestroyBarCodeIter(5), kErrBadArgument);
  EXPECT_EQ(Next(2), kErrNoMemory);
  // Destroying iterator 1 also frees the slot it borrowed, which iterator 3 can then use.
  EXPECT_EQ(DestroyBarCodeIter(1), kOk);
  EXPECT_EQ(Next(3), 8);
  for (const int iterator : {2, 3, 4}) EXPECT_EQ(DestroyBarCodeIter(iterator), kOk);
}

TEST_F(BarcodeSearch, ACancelAtAnyPointLeavesOnlyTheCallersIterator) {
  const auto page = PrintedPicture(Sheet(520, 560, m_three));
  std::vector<int> steps;
  int reports = 0;
  {
    const ProgressLog log;
    ReadBarcodes(page.Handle(), m_allPasses);
    // Counts the reports of every code, while steps keeps those of the barcode search alone. The
    // loop below can so cancel at each single report of the run.
    reports = log.Reports().size();
    for (const auto& [code, step] : log.Reports()) {
      if (code == kProgressBarCode) steps.push_back(step);
    }
  }
  EXPECT_THAT(steps, ElementsAre(8, 3, 4, 5, 6, 8, 8, 3, 4, 5, 6, 8, 8, 9, 3, 4, 5, 6, 8));

  for (int cancelAt = 1; cancelAt <= reports; ++cancelAt) {
    const int search = NewBarCodeIter(page.Handle(), &m_allPasses);
    {
      // The log cancels at report number cancelAt and is gone by the end of this block. The Next
      // after it must still answer kErrCancelled, so the search itself has to remember the cancel.
      const ProgressLog log(cancelAt);
      while (Next(search) > 0) continue;
    }
    EXPECT_EQ(Next(search), kErrCancelled) << cancelAt;
    // The one image left is the page, so cut-outs made by the diagonal pass are freed. Slot 1
    // belongs to the caller and slot 2 is free, so the borrowed slot was returned.
    EXPECT_EQ(CountImages(), 1) << cancelAt;
    EXPECT_EQ(FindFreeBarCodeSlot(), 2) << cancelAt;
    EXPECT_EQ(DestroyBarCodeIter(search), kOk);
  }
}

TEST_F(BarcodeSearch, ASearchDoesNotOutliveTheKit) {
  const int search = NewBarCodeIter(BlankPicture(8, 8).Handle(), &m_allPasses);
  KitShutdown();
  // Brings the kit up again before the old number is tried: the refusal then comes from a running
  // kit that has forgotten the search.
  KitAttachHook(nullptr, kProcessAttach);
  EXPECT_EQ(DestroyBarCodeIter(search), kErrBadArgument);
}

}  // namespace
}  // namespace TavIpTest
