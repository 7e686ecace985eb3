#include <cmath>
#include <numbers>
#include <random>
#include <ranges>

#include <tavip/analysis/barcode/barcode_detection.h>
#include <tavip/analysis/barcode/merge_results.h>
#include <tavip/platform/barcode/smooth_zoom.h>

#include "support/filters.h"
#include "support/zint.h"

namespace Tavrenna {

void PrintTo(const Barcode& barcode, std::ostream* out) {
  *out << barcode.ToString();
}

namespace TavIp {
namespace {

using namespace TavIpTest;
using testing::ElementsAre;
using testing::IsEmpty;
using enum TavBarcodeType;
using Barcodes = FilterTest;

constexpr int kBarHeight = 90;

GreyPixels TextPage(int width, int height) {
  return DrawTextPage({.width = width, .height = height, .margin = 20});
}

GreyPixels PageWith(const char* symbology, const std::string& text, double degrees = 0) {
  GreyPixels page = TextPage(800, 800);
  DrawSymbol(page, ZintModules(symbology, text), {400, 400, 3, kBarHeight, degrees});
  return page;
}

BarcodeList Read(const BarcodeDetection& filter, const TavImage& page) {
  const FilterRun run = RunFilter(filter, page);
  EXPECT_EQ(run.page, nullptr);
  return run.result.Get<BarcodeList>("BarcodeList");
}

BarcodeList Read(const BarcodeDetection& filter, const GreyPixels& page) {
  return Read(filter, *MakePage(ColorFormat::BlackWhite0, page));
}

auto Is(TavBarcodeType type, const std::string& text) {
  return testing::AllOf(testing::Field(&Barcode::Type, type), testing::Field(&Barcode::Text, text));
}

MATCHER_P3(IsCentredNear, x, y, tolerance, "") {
  return std::abs(arg.PosX + arg.Width / 2 - x) <= tolerance &&
         std::abs(arg.PosY + arg.Height / 2 - y) <= tolerance;
}

// A symbol as zint is asked for it, and as it is read.
struct Symbol {
  const char* symbology;
  const char* encoded;
  TavBarcodeType type;
  const char* text;
};

TEST_F(Barcodes, EachLinearSymbologyIsReadAmongText) {
  const Symbol cases[] = {{"-b CODE128", "Tav-128", Code128, "Tav-128"},
                          {"-b GS1_128", "[20]12", Gs1Code128, "2012"},
                          {"-b CODE39", "CODE 39", Code39, "CODE 39"},
                          {"-b CODE93", "Code93", Code93, "Code93"},
                          {"-b CODABAR", "A123456B", Codabar, "123456"},
                          {"-b C25INTER", "12345678", Interleaved2of5, "12345678"},
                          {"-b EANX", "400638133393", Ean13, "4006381333931"},
                          {"-b EANX", "9638507", Ean8, "96385074"},
                          {"-b UPCA", "03600029145", UpcA, "036000291452"},
                          {"-b UPCE", "123456", UpcE, "01234565"},
                          {"-b DBAR_OMN", "1234567890123", DataBar, "12345678901231"},
                          {"-b DBAR_EXP", "[20]12", DataBarExpanded, "(20)12"}};
  for (const auto& [symbology, encoded, type, text] : cases) {
    EXPECT_THAT(Read(BarcodeDetection(), PageWith(symbology, encoded)),
                ElementsAre(Is(type, text)));
  }
}

TEST_F(Barcodes, SeveralOfEachKindAreFoundWhereTheyLie) {
  const struct {
    const char* symbology;
    TavBarcodeType type;
    int rowHeight;
  } kinds[] = {{"-b QRCODE", QrCode, 4},
               {"-b DATAMATRIX", DataMatrix, 4},
               {"-b AZTEC", Aztec, 4},
               {"-b PDF417 --cols 1", Pdf417, 12},
               {"-b CODE128", Code128, kBarHeight}};
  for (const ColorFormat format :
       {ColorFormat::BlackWhite0, ColorFormat::Gray8White1, ColorFormat::Rgb}) {
    for (const auto& [symbology, type, rowHeight] : kinds) {
      SCOPED_TRACE(format.ToString() + " " + symbology);
      GreyPixels page = TextPage(1100, 1100);
      DrawSymbol(page, ZintModules(symbology, "first"), {260, 180, 4, rowHeight, 0});
      DrawSymbol(page, ZintModules(symbology, "other"), {850, 420, 4, rowHeight, 180});
      DrawSymbol(page, ZintModules(symbology, "third"), {300, 820, 4, rowHeight, 90});
      EXPECT_THAT(Read(BarcodeDetection(), *MakePage(format, page)),
                  ElementsAre(AllOf(Is(type, "first"), IsCentredNear(260, 180, 12)),
                              AllOf(Is(type, "other"), IsCentredNear(850, 420, 12)),
                              AllOf(Is(type, "third"), IsCentredNear(300, 820, 12))));
    }
  }
}

TEST_F(Barcodes, ALabelPrintedTwiceSideBySideOrOneAboveTheOtherIsReadTwice) {
  const std::vector<std::string> modules = ZintModules("-b CODE128", "twice");
  GreyPixels page = TextPage(1400, 1000);
  const Point centres[] = {{330, 200}, {1030, 200}, {330, 700}};
  for (const Point centre : centres)
    DrawSymbol(page, modules, {centre.X, centre.Y, 4, kBarHeight, 0});
  EXPECT_THAT(Read(BarcodeDetection(), page),
              ElementsAre(AllOf(Is(Code128, "twice"), IsCentredNear(330, 200, 6)),
                          AllOf(Is(Code128, "twice"), IsCentredNear(1030, 200, 6)),
                          AllOf(Is(Code128, "twice"), IsCentredNear(330, 700, 6))));
}

TEST_F(Barcodes, MatrixCodesAreReadSmallAndLargeAtAnyAngle) {
  const struct {
    const char* symbology;
    TavBarcodeType type;
    int rowModules;
  } kinds[] = {{"-b DATAMATRIX --square", DataMatrix, 1},
               {"-b DATAMATRIX --vers 28", DataMatrix, 1},
               {"-b AZTEC", Aztec, 1},
               {"-b PDF417 --cols 1", Pdf417, 3}};
  for (const auto& [symbology, type, rowModules] : kinds) {
    const auto modules = ZintModules(symbology, "DOC-000123");
    for (const auto& [module, degrees] : {std::pair{3, 2}, {4, 17}, {4, 135}, {6, 242}}) {
      SCOPED_TRACE(testing::Message() << symbology << " at " << degrees);
      GreyPixels page = TextPage(700, 700);
      DrawSymbol(page, modules, {340, 360, module, module * rowModules, 1.0 * degrees});
      EXPECT_THAT(Read(BarcodeDetection(), page),
                  ElementsAre(AllOf(Is(type, "DOC-000123"), IsCentredNear(340, 360, 12))));
    }
  }
}

TEST_F(Barcodes, EveryLabelOfASheetIsRead) {
  constexpr int kColumns = 6, kPitch = 160;
  GreyPixels page = TextPage(kColumns * kPitch, kColumns * kPitch);
  const auto modules = ZintModules("-b QRCODE", "label");
  for (int i = 0; i < kColumns * kColumns; ++i) {
    DrawSymbol(page, modules, {80 + i % kColumns * kPitch, 80 + i / kColumns * kPitch, 3, 3, 1.5});
  }
  EXPECT_THAT(Read(BarcodeDetection(), page),
              AllOf(testing::SizeIs(kColumns * kColumns), testing::Each(Is(QrCode, "label"))));
}

TEST_F(Barcodes, WhatOnlyLooksLikeASymbolCostsNeitherThePageNorItsCodes) {
  // clang-format off
  const PagePicture damagedMicroQr{"#######.#.#",
                                   "#.....#.#..",
                                   "#.###.#.#..",
                                   "#.###.#..##",
                                   "#.###.#.##.",
                                   "#.....#..#.",
                                   "#######.#.#",
                                   ".........#.",
                                   "##..###..##",
                                   "..#..###.##",
                                   "#.####....."};
  // clang-format on
  GreyPixels page = PageWith("-b CODE128", "kept");
  DrawSymbol(page, damagedMicroQr, {100, 100, 4, 4});
  EXPECT_THAT(Read(BarcodeDetection(), page), ElementsAre(Is(Code128, "kept")));

  // Trying every three of these finders would take minutes.
  const PagePtr finders = MakePage(ColorFormat::BlackWhite0, 900, 900, [](int x, int y) {
    const int ring = std::max(std::abs(x / 2 % 9 - 3), std::abs(y / 2 % 9 - 3));
    return ring < 2 || ring == 3 ? Color::Black : Color::White;
  });
  EXPECT_THAT(Read(BarcodeDetection(), *finders), IsEmpty());
}

// On a page so full of QR Code finders that the PDF417 reader is shown only the symbols that their
// start bars propose, and then only so many in vain, a dozen start patterns that lead nowhere
// leave room for the symbol below them: each start bar is proposed once.
TEST_F(Barcodes, APdf417BelowADozenLookAlikesOfItsStartIsReadOnACrowdedPage) {
  constexpr int kLookAlikes = 12, kPerRow = 4;
  const std::vector<std::string> symbol = ZintModules("-b PDF417", "below the look-alikes");
  std::vector<std::string> start;
  for (const std::string& row : symbol) start.push_back(row.substr(0, 17));
  GreyPixels page{1200, 1000, std::vector<std::uint8_t>(std::size_t{1200} * 1000, 255)};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const int ring = std::max(std::abs(x / 2 % 9 - 3), std::abs(y / 2 % 9 - 3));
      if (ring < 2 || ring == 3) page.At(x, y) = 0;
    }
  }
  for (int i = 0; i < kLookAlikes; ++i) {
    DrawSymbol(page, start, {150 + i % kPerRow * 300, 300 + i / kPerRow * 130, 2, 6});
  }
  DrawSymbol(page, symbol, {600, 850, 2, 6});
  for (const double degrees : {0.0, 90.0, 180.0, 270.0}) {
    SCOPED_TRACE(degrees);
    const GreyPixels turned = degrees == 0 ? page : [&] {
      GreyPixels copy{degrees == 180 ? page.width : page.height,
                      degrees == 180 ? page.height : page.width, page.levels};
      for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
          const int w = page.width - 1, h = page.height - 1;
          const Point to = degrees == 90    ? Point{h - y, x}
                           : degrees == 180 ? Point{w - x, h - y}
                                            : Point{y, w - x};
          copy.At(to.X, to.Y) = page.At(x, y);
        }
      }
      return copy;
    }();
    EXPECT_THAT(Read(BarcodeDetection(), turned), ElementsAre(Is(Pdf417, "below the look-alikes")));
  }
}

TEST_F(Barcodes, TheOrientationPicksTheDirections) {
  using enum BarcodeOrientation;
  const struct {
    double degrees;
    BarcodeOrientation orientation;
    std::size_t found;
  } cases[] = {{0, Horizontal, 1},
               {0, Vertical, 0},
               {270, Horizontal, 0},
               {270, Vertical, 1},
               {40, Both, 0},
               {40, HorizontalVerticalDiagonal, 1},
               {-65, HorizontalVerticalDiagonal, 1}};
  for (const auto& [degrees, orientation, found] : cases) {
    BarcodeDetection filter;
    filter.SetOrientation(orientation);
    EXPECT_EQ(Read(filter, PageWith("-b CODE128", "Tav-128", degrees)).size(), found) << degrees;
  }
}

// Most of a band of diagonal scan lines misses such a page, and is read in short pieces.
TEST_F(Barcodes, ATurnedSymbolIsReadOnALongThinPage) {
  GreyPixels page = TextPage(6000, 400);
  DrawSymbol(page, ZintModules("-b CODE128", "Tav-128"), {3000, 200, 2, 60, 30});
  BarcodeDetection filter;
  filter.SetOrientation(BarcodeOrientation::HorizontalVerticalDiagonal);
  EXPECT_THAT(Read(filter, page), ElementsAre(Is(Code128, "Tav-128")));
}

TEST_F(Barcodes, TheCornersFollowTheSymbol) {
  const Barcode barcode = Read(BarcodeDetection(), PageWith("-b CODE128", "Tav-128", 90)).at(0);
  EXPECT_NEAR(barcode.BarcodeWidth, 112 * 3, 3);
  EXPECT_NEAR(barcode.BarcodeHeight, kBarHeight, 10);
  EXPECT_LT(barcode.Point1.Y, barcode.Point2.Y);
  EXPECT_GT(barcode.Point1.X, barcode.Point4.X);
}

// A Code 128 symbol of 120 rows, with a stain over most of its bars in rows `stainTop` to
// `stainBottom` - 1: the lines that cross the stain cannot be read.
std::vector<std::string> StainedSymbol(int stainTop, int stainBottom) {
  std::vector<std::string> rows(120, ZintModules("-b CODE128", "Tav-128")[0]);
  for (int row = stainTop; row < stainBottom; ++row) rows[row].replace(20, 68, 68, '#');
  return rows;
}

// The upright rectangle around a symbol of that size, centred there and turned so far clockwise.
Rectangle BoundsOfTurned(Point centre, int width, int height, double degrees) {
  const double cos = std::abs(std::cos(degrees * std::numbers::pi / 180));
  const double sin = std::abs(std::sin(degrees * std::numbers::pi / 180));
  const int across = std::lround(width * cos + height * sin);
  const int down = std::lround(width * sin + height * cos);
  return {centre.X - across / 2, centre.Y - down / 2, across, down};
}

MATCHER_P2(LiesWithin, expected, tolerance, "") {
  const Rectangle actual = arg.GetRectangle();
  *result_listener << "at " << actual.ToString() << ", not " << expected.ToString();
  return std::abs(actual.X - expected.X) <= tolerance &&
         std::abs(actual.Y - expected.Y) <= tolerance &&
         std::abs(actual.GetRight() - expected.GetRight()) <= tolerance &&
         std::abs(actual.GetBottom() - expected.GetBottom()) <= tolerance;
}

MATCHER_P(LiesInside, bounds, "") {
  *result_listener << "at " << arg.GetRectangle().ToString();
  return Intersection(arg.GetRectangle(), bounds) == arg.GetRectangle();
}

// zint's rows, each repeated so many times: the rows of bars are tall, those between them thin.
std::vector<std::string> RowsOf(const std::vector<std::string>& modules,
                                const std::vector<int>& heights) {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < modules.size(); ++row) {
    rows.insert(rows.end(), heights.at(row), modules[row]);
  }
  return rows;
}

// The upright rectangle around the bars of a symbol drawn there: around the turned rectangle from
// its first to its last dark module, in any row.
Rectangle BoundsOfBars(const std::vector<std::string>& rows, const SymbolPlace& place) {
  int left = std::ssize(rows[0]), right = 0, top = std::ssize(rows), bottom = 0;
  for (int row = 0; row < std::ssize(rows); ++row) {
    const auto first = rows[row].find('#');
    if (first == std::string::npos) continue;
    left = std::min<int>(left, first), right = std::max<int>(right, rows[row].rfind('#') + 1);
    top = std::min(top, row), bottom = row + 1;
  }
  // The centre of the bars, as far from the centre of the symbol as the drawing turns it.
  const double across = (left + right - std::ssize(rows[0])) / 2.0 * place.moduleWidth;
  const double down = (top + bottom - std::ssize(rows)) / 2.0 * place.rowHeight;
  const double turn = place.clockwiseDegrees * std::numbers::pi / 180;
  const Point centre{static_cast<int>(std::lround(place.centreX + across * std::cos(turn) -
                                                  down * std::sin(turn))),
                     static_cast<int>(std::lround(place.centreY + across * std::sin(turn) +
                                                  down * std::cos(turn)))};
  return BoundsOfTurned(centre, (right - left) * place.moduleWidth,
                        (bottom - top) * place.rowHeight, place.clockwiseDegrees);
}

// Every DataBar kind that zint draws, on a white page and among text, upright, turned and upside
// down, grey and bitonal, in every mode and direction: what is read comes back once, with the
// rectangle of all its bars, stacked rows and all, and nothing ends the process.
TEST_F(Barcodes, EveryDataBarKindIsReadOnceWhereItLiesOrMissedButNeverEndsTheRun) {
  const std::string expanded = "[01]98898765432106[3202]012345[15]991231";
  const struct {
    const char* symbology;
    std::string encoded;
    std::vector<int> heights;
    TavBarcodeType type;
    const char* text;
  } kinds[] = {
      {"-b DBAR_OMN", "9889876543210", {50}, DataBar, "98898765432106"},
      {"-b DBAR_STK", "9889876543210", {5, 1, 7}, DataBar, "98898765432106"},
      {"-b DBAR_OMNSTK", "9889876543210", {33, 1, 1, 1, 33}, DataBar, "98898765432106"},
      {"-b DBAR_EXP", expanded, {34}, DataBarExpanded, "(01)98898765432106(3202)012345(15)991231"},
      {"-b DBAR_EXPSTK",
       expanded,
       {34, 1, 1, 1, 34},
       DataBarExpanded,
       "(01)98898765432106(3202)012345(15)991231"},
      {"-b DBAR_LTD", "1512345678901", {10}, DataBarLimited, nullptr}};
  for (const auto& [symbology, encoded, heights, type, text] : kinds) {
    const std::vector<std::string> rows = RowsOf(ZintModules(symbology, encoded), heights);
    for (const auto& [degrees, amongText] : {std::pair{0.0, false}, {90.0, true}, {183.0, false}}) {
      GreyPixels page = amongText ? TextPage(800, 800) : GreyPixels{800, 800};
      page.levels.resize(std::size_t{800} * 800, 255);
      // Away from the middle of the page, so that a place given as if from the other end of a line
      // is seen to be wrong.
      const SymbolPlace place{300, 450, 2, 2, degrees};
      DrawSymbol(page, rows, place);
      for (const ColorFormat format : {ColorFormat::Gray8White1, ColorFormat::BlackWhite0}) {
        const auto image = MakePage(format, page);
        for (const auto mode : {BarcodeDetectionMode::Normal, BarcodeDetectionMode::Enhanced,
                                BarcodeDetectionMode::Improved}) {
          for (const auto orientation :
               {BarcodeOrientation::Both, BarcodeOrientation::HorizontalVerticalDiagonal}) {
            SCOPED_TRACE(testing::Message()
                         << symbology << " at " << degrees << (amongText ? " among text " : " ")
                         << format.ToString() << ", mode " << static_cast<int>(mode)
                         << ", orientation " << static_cast<int>(orientation));
            BarcodeDetection filter;
            filter.SetMode(mode);
            filter.SetOrientation(orientation);
            const BarcodeList found = Read(filter, *image);
            if (text) {
              EXPECT_THAT(found, ElementsAre(AllOf(Is(type, text),
                                                   LiesWithin(BoundsOfBars(rows, place), 3))));
            } else {
              EXPECT_THAT(found, IsEmpty());
            }
          }
        }
      }
    }
  }
}

// Text everywhere on the page but within `gap` pixels of the rectangle.
void SurroundWithText(GreyPixels& page, const Rectangle& kept, int gap) {
  const GreyPixels text = DrawTextPage({.width = page.width, .height = page.height, .margin = 0});
  const Rectangle near{kept.X - gap, kept.Y - gap, kept.Width + 2 * gap, kept.Height + 2 * gap};
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (Intersection(near, {x, y, 1, 1}) == Rectangle::Empty) page.At(x, y) = text.At(x, y);
    }
  }
}

// A DataBar symbol needs no quiet zone, so a line of text may run on a module beyond its guard
// bars, at every turn; the rectangle is that of the symbol's bars all the same.
TEST_F(Barcodes, ADataBarSymbolEndsAtItsGuardBarsHoweverCloseTextComes) {
  const std::string expanded = "[01]98898765432106[3202]012345[15]991231";
  const struct {
    const char* symbology;
    std::string encoded;
    std::vector<int> heights;
    int module;
  } kinds[] = {{"-b DBAR_OMN", "9889876543210", {50}, 2},
               {"-b DBAR_STK", "9889876543210", {5, 1, 7}, 2},
               {"-b DBAR_STK", "9889876543210", {5, 1, 7}, 6},
               {"-b DBAR_OMNSTK", "9889876543210", {33, 1, 1, 1, 33}, 2},
               {"-b DBAR_EXP", expanded, {34}, 2},
               {"-b DBAR_EXPSTK", expanded, {34, 1, 1, 1, 34}, 2}};
  for (const auto& [symbology, encoded, heights, module] : kinds) {
    const std::vector<std::string> rows = RowsOf(ZintModules(symbology, encoded), heights);
    for (const double degrees : {0.0, 90.0, 180.0, 270.0}) {
      GreyPixels page{1200, 1200, std::vector<std::uint8_t>(std::size_t{1200} * 1200, 255)};
      const SymbolPlace place{550, 600, module, module, degrees};
      DrawSymbol(page, rows, place);
      const Rectangle bars = BoundsOfBars(rows, place);
      SurroundWithText(page, bars, module);
      for (const ColorFormat format : {ColorFormat::Gray8White1, ColorFormat::BlackWhite0}) {
        SCOPED_TRACE(testing::Message() << symbology << ", " << module << " px a module, at "
                                        << degrees << ", " << format.ToString());
        EXPECT_THAT(Read(BarcodeDetection(), *MakePage(format, page)),
                    ElementsAre(LiesWithin(bars, 3)));
      }
    }
  }
}

// Prints over the ends of the bars along one side of the rectangle, and on beyond them, as where a
// label is stuck on over a page's text.
void PrintOverTheEnds(GreyPixels& page, const Rectangle& bars, bool acrossTheTop, int depth) {
  const GreyPixels text = DrawTextPage({.width = page.width, .height = page.height, .margin = 0});
  const Rectangle over =
      acrossTheTop ? Rectangle{bars.X - depth, bars.Y - depth, bars.Width + 2 * depth, 2 * depth}
                   : Rectangle{bars.X - depth, bars.Y - depth, 2 * depth, bars.Height + 2 * depth};
  for (int y = over.Y; y < over.Y + over.Height; ++y) {
    for (int x = over.X; x < over.X + over.Width; ++x) {
      page.At(x, y) = std::min(page.At(x, y), text.At(x, y));
    }
  }
}

// Printed over text that touches its bars all round, a DataBar symbol may have no row whose bars
// stand one height. It is listed once all the same, with a rectangle that takes in all its bars.
TEST_F(Barcodes, ADataBarSymbolPrintedOverTextIsListedOnce) {
  const struct {
    const char* symbology;
    const char* encoded;
    std::vector<int> heights;
    TavBarcodeType type;
  } kinds[] = {{"-b DBAR_OMN", "9889876543210", {50}, DataBar},
               {"-b DBAR_EXP", "[01]98898765432106[3202]012345", {34}, DataBarExpanded}};
  for (const auto& [symbology, encoded, heights, type] : kinds) {
    const std::vector<std::string> rows = RowsOf(ZintModules(symbology, encoded), heights);
    for (const double degrees : {0.0, 90.0, 180.0, 270.0}) {
      GreyPixels page{1200, 1200, std::vector<std::uint8_t>(std::size_t{1200} * 1200, 255)};
      const SymbolPlace place{550, 600, 2, 2, degrees};
      DrawSymbol(page, rows, place);
      const Rectangle bars = BoundsOfBars(rows, place);
      SurroundWithText(page, bars, 0);
      PrintOverTheEnds(page, bars, degrees == 0 || degrees == 180, 12);
      for (const ColorFormat format : {ColorFormat::Gray8White1, ColorFormat::BlackWhite0}) {
        SCOPED_TRACE(testing::Message()
                     << symbology << " at " << degrees << ", " << format.ToString());
        const BarcodeList read = Read(BarcodeDetection(), *MakePage(format, page));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].Type, type);
        // All but two modules at each end of its bars.
        const Rectangle within{bars.X + 4, bars.Y + 4, bars.Width - 8, bars.Height - 8};
        EXPECT_EQ(Intersection(read[0].GetRectangle(), within), within)
            << read[0].GetRectangle().ToString();
      }
    }
  }
}

// The guard bars of an EAN symbol reach 5 modules below the others, as printed: its start, centre
// and end patterns, at the modules `guards` gives.
std::vector<std::string> WithGuardBars(const std::string& modules, int height,
                                       const std::vector<std::pair<int, int>>& guards) {
  std::vector<std::string> rows(height, modules);
  std::string descent(modules.size(), '.');
  for (const auto& [first, end] : guards) {
    descent.replace(first, end - first, modules.substr(first, end - first));
  }
  rows.insert(rows.end(), 5, descent);
  return rows;
}

TEST_F(Barcodes, TheRectangleOfAnEanSymbolTakesInItsLongerGuardBars) {
  const struct {
    const char* encoded;
    TavBarcodeType type;
    std::vector<std::pair<int, int>> guards;
  } symbols[] = {{"400638133393", Ean13, {{0, 3}, {45, 50}, {92, 95}}},
                 {"9638507", Ean8, {{0, 3}, {31, 36}, {64, 67}}}};
  for (const auto& [encoded, type, guards] : symbols) {
    const std::vector<std::string> rows =
        WithGuardBars(ZintModules("-b EANX", encoded)[0], 60, guards);
    for (const double degrees : {0.0, 90.0, 180.0, 270.0}) {
      GreyPixels page = TextPage(800, 800);
      const SymbolPlace place{400, 400, 2, 2, degrees};
      DrawSymbol(page, rows, place);
      for (const ColorFormat format : {ColorFormat::Gray8White1, ColorFormat::BlackWhite0}) {
        SCOPED_TRACE(testing::Message()
                     << encoded << " at " << degrees << ", " << format.ToString());
        EXPECT_THAT(Read(BarcodeDetection(), *MakePage(format, page)),
                    ElementsAre(AllOf(testing::Field(&Barcode::Type, type),
                                      LiesWithin(BoundsOfBars(rows, place), 3))));
      }
    }
  }
}

// A line of text printed across the middle of a symbol drawn a pixel a module, as dark modules.
void PrintTextThrough(std::vector<std::string>& rows) {
  constexpr int kLineHeight = 30;
  const GreyPixels text =
      DrawTextPage({.width = static_cast<int>(rows[0].size()), .height = 200, .margin = 0});
  int first = 0;
  while (std::ranges::none_of(std::views::iota(0, text.width),
                              [&](int x) { return text.IsDark(x, first); })) {
    ++first;
  }
  const int top = std::ssize(rows) / 2 - kLineHeight / 2;
  for (int y = 0; y < kLineHeight; ++y) {
    for (int x = 0; x < text.width; ++x) {
      if (text.IsDark(x, first + y)) rows[top + y][x] = '#';
    }
  }
}

// The text breaks every bar, but the bars go on beyond it: one symbol, read whole, is listed once.
// zxing-cpp may give a PDF417 turned a quarter a second time, with its corners mirrored through
// the middle of the page, where there may be nothing but paper; and it may give only that copy.
// Only the symbol where its ink is counts. Two labels alike at each other's mirror image are both
// there, and both listed.
TEST_F(Barcodes, APdf417TurnedAQuarterIsListedWhereItsInkIsOnly) {
  const auto listedAt = [](const std::vector<std::string>& modules, const std::string& text,
                           const SymbolPlace& place) {
    return AllOf(Is(Pdf417, text), LiesWithin(BoundsOfBars(modules, place), 3));
  };
  const auto mirrorOf = [](const SymbolPlace& place, const GreyPixels& page) {
    SymbolPlace mirrored = place;
    mirrored.centreX = page.width - 1 - place.centreX;
    mirrored.centreY = page.height - 1 - place.centreY;
    return mirrored;
  };
  const auto read = [](const GreyPixels& page, ColorFormat format, BarcodeDetectionMode mode) {
    BarcodeDetection filter;
    filter.SetMode(mode);
    return Read(filter, *MakePage(format, page));
  };
  constexpr BarcodeDetectionMode kModes[] = {BarcodeDetectionMode::Normal,
                                             BarcodeDetectionMode::Enhanced};
  constexpr ColorFormat kFormats[] = {ColorFormat::Gray8White1, ColorFormat::BlackWhite0};

  // A line of print one pixel high, taken from a scanned page where it ran on beside the symbol,
  // leads zxing-cpp to the mirrored copy of this symbol on a page of this size.
  const std::string text = "TAVIP PDF417 GHOST TEST 4 1234567890";
  const std::vector<std::string> modules = ZintModules("-b PDF417 --cols 4", text);
  const std::string_view print =
      "####.....####.....#######.................###########......##############........#####"
      "######..................############.....##############..........#########.........###"
      "######.......######..#";
  GreyPixels page{2528, 3300};
  page.levels.assign(std::size_t{2528} * 3300, 255);
  const SymbolPlace place{1564, 2089, 4, 12, 90};
  DrawSymbol(page, modules, place);
  for (std::size_t x = 0; x < print.size(); ++x) {
    if (print[x] == '#') page.At(1616 + static_cast<int>(x), 1968) = 0;
  }
  GreyPixels twice = page;
  DrawSymbol(twice, modules, mirrorOf(place, page));
  for (const ColorFormat format : kFormats) {
    for (const auto mode : kModes) {
      SCOPED_TRACE(testing::Message() << format.ToString() << ", mode " << static_cast<int>(mode));
      EXPECT_THAT(read(page, format, mode), ElementsAre(listedAt(modules, text, place)));
      EXPECT_THAT(read(twice, format, mode),
                  ElementsAre(listedAt(modules, text, mirrorOf(place, page)),
                              listedAt(modules, text, place)));
    }
  }

  // Among text, both ways round.
  const std::vector<std::string> label = ZintModules("-b PDF417 --cols 4", "DOC-000123-XY");
  for (const double degrees : {90.0, 270.0}) {
    GreyPixels once = TextPage(1100, 1500);
    const SymbolPlace there{800, 1080, 2, 6, degrees};
    DrawSymbol(once, label, there);
    GreyPixels both = once;
    DrawSymbol(both, label, mirrorOf(there, once));
    for (const ColorFormat format : kFormats) {
      for (const auto mode : kModes) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees, " << format.ToString() << ", mode "
                                        << static_cast<int>(mode));
        EXPECT_THAT(read(once, format, mode), ElementsAre(listedAt(label, "DOC-000123-XY", there)));
        EXPECT_THAT(read(both, format, mode),
                    ElementsAre(listedAt(label, "DOC-000123-XY", mirrorOf(there, once)),
                                listedAt(label, "DOC-000123-XY", there)));
      }
    }
  }
}

TEST_F(Barcodes, ASymbolWithTextPrintedThroughItsBarsIsListedOnceWhole) {
  std::vector<std::string> rows(90, ZintModules("-b UPCA", "03600029145")[0]);
  PrintTextThrough(rows);
  for (const double degrees : {0.0, 90.0, 180.0, 270.0}) {
    GreyPixels page = TextPage(700, 700);
    const SymbolPlace place{350, 350, 1, 1, degrees};
    DrawSymbol(page, rows, place);
    for (const ColorFormat format : {ColorFormat::Gray8White1, ColorFormat::BlackWhite0}) {
      SCOPED_TRACE(testing::Message() << degrees << ", " << format.ToString());
      EXPECT_THAT(
          Read(BarcodeDetection(), *MakePage(format, page)),
          ElementsAre(AllOf(Is(UpcA, "036000291452"), LiesWithin(BoundsOfBars(rows, place), 3))));
    }
  }
}

// Only some lines of a stained or slanted symbol are read, but its bars are all there.
TEST_F(Barcodes, TheRectangleAndTheSizeCoverAllTheBars) {
  for (const int stainTop : {120, 30}) {
    const std::vector<std::string> modules = StainedSymbol(stainTop, 120);
    const int width = std::ssize(modules[0]) * 3;
    for (const double degrees : {0.0, 2.0, -2.0, 92.0, 178.0, 268.0}) {
      SCOPED_TRACE(testing::Message() << "stained from row " << stainTop << ", at " << degrees);
      GreyPixels page = TextPage(800, 800);
      DrawSymbol(page, modules, {400, 400, 3, 1, degrees});
      const BarcodeList found = Read(BarcodeDetection(), page);
      ASSERT_THAT(found, ElementsAre(Is(Code128, "Tav-128")));
      EXPECT_THAT(found[0], LiesWithin(BoundsOfTurned({400, 400}, width, 120, degrees), 3));
      EXPECT_NEAR(found[0].BarcodeHeight, 120, 3);
      EXPECT_NEAR(found[0].BarcodeWidth, width, 3);
    }
  }
}

// The stain covers the lines where the engine's bands of scan lines meet, in the page and in the
// enlarged copy of the enhanced mode, so that each band reads a part of the symbol of its own.
TEST_F(Barcodes, AStainedSymbolIsListedOnceInEveryModeAndDirection) {
  const std::vector<std::string> modules = StainedSymbol(38, 83);
  for (const double degrees : {0.0, 90.0, 180.0, 270.0}) {
    const bool upright = degrees == 0 || degrees == 180;
    const GreyPixels page = [&] {
      GreyPixels white{upright ? 1000 : 2800, upright ? 2800 : 1000};
      white.levels.assign(std::size_t{1000} * 2800, 255);
      return white;
    }();
    const Point centre = upright ? Point{500, 2578} : Point{2799 - 2578, 500};
    GreyPixels drawn = page;
    DrawSymbol(drawn, modules, {centre.X, centre.Y, 3, 1, degrees});
    for (const auto mode : {BarcodeDetectionMode::Normal, BarcodeDetectionMode::Enhanced,
                            BarcodeDetectionMode::Improved}) {
      SCOPED_TRACE(testing::Message() << degrees << " degrees, mode " << static_cast<int>(mode));
      BarcodeDetection filter;
      filter.SetMode(mode);
      EXPECT_THAT(Read(filter, drawn),
                  ElementsAre(AllOf(Is(Code128, "Tav-128"), IsCentredNear(centre.X, centre.Y, 3))));
    }
  }
}

// Pale thermal prints and carbon copies: ink a few dozen levels from its paper.
TEST_F(Barcodes, AFaintSymbolIsListedOnceWithTheRectangleOfItsBars) {
  const Symbol symbols[] = {{"-b CODE128", "Tav-128", Code128, "Tav-128"},
                            {"-b CODE39", "CODE 39", Code39, "CODE 39"},
                            {"-b EANX", "400638133393", Ean13, "4006381333931"}};
  for (const auto& [symbology, encoded, type, text] : symbols) {
    const std::vector<std::string> modules = ZintModules(symbology, encoded);
    for (const auto& [ink, paper] : {std::pair{200, 235}, {215, 255}}) {
      for (const double degrees : {0.0, 90.0}) {
        GreyPixels page = DrawTextPage({.width = 1000, .height = 1000, .margin = 20});
        DrawSymbol(page, modules, {500, 500, 3, kBarHeight, degrees});
        for (std::uint8_t& level : page.levels) level = ink + (paper - ink) * level / 255;
        const Rectangle bars =
            BoundsOfTurned({500, 500}, 3 * std::ssize(modules[0]), kBarHeight, degrees);
        for (const auto mode : {BarcodeDetectionMode::Normal, BarcodeDetectionMode::Enhanced}) {
          SCOPED_TRACE(testing::Message() << symbology << " " << ink << " on " << paper << " at "
                                          << degrees << ", mode " << static_cast<int>(mode));
          BarcodeDetection filter;
          filter.SetMode(mode);
          EXPECT_THAT(Read(filter, *MakePage(ColorFormat::Gray8White1, page)),
                      ElementsAre(AllOf(Is(type, text), LiesWithin(bars, 3),
                                        testing::Field(&Barcode::Confidence, 100))));
        }
      }
    }
  }
}

// A pen stroke over one bar of a pale symbol: the reader still sees every bar, but the bars cannot
// be told from the paper beside that stroke, so they are not followed and the symbol is not known
// whole. It is listed once, and with the least confidence, which any sighting that could be
// followed would replace.
TEST_F(Barcodes, ASymbolWhoseBarsCannotBeFollowedHasTheLeastConfidence) {
  GreyPixels page{600, 300, std::vector<std::uint8_t>(std::size_t{600} * 300, 255)};
  DrawSymbol(page, ZintModules("-b CODE128", "Tav-128"), {300, 150, 3, kBarHeight});
  for (std::uint8_t& level : page.levels) level = 195 + 60 * level / 255;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 140; x < 146; ++x) page.At(x, y) = page.At(x, y) < 255 ? 0 : 255;
  }
  for (const auto mode : {BarcodeDetectionMode::Normal, BarcodeDetectionMode::Enhanced}) {
    BarcodeDetection filter;
    filter.SetMode(mode);
    EXPECT_THAT(Read(filter, *MakePage(ColorFormat::Gray8White1, page)),
                ElementsAre(AllOf(Is(Code128, "Tav-128"), testing::Field(&Barcode::Confidence, 1))))
        << "mode " << static_cast<int>(mode);
  }
}

// A band of scan lines is read one symbol at a time, and the whole of each symbol is whitened
// before the next reading: so the lines of a tall label, which would otherwise be read a few at a
// time, never use up the readings that a label above it in the same band needs.
TEST_F(Barcodes, ATallLabelLeavesTheReadingsOfItsBandToTheNext) {
  GreyPixels page = TextPage(1400, 560);
  page.Fill(0, 0, page.width, page.height, 255);
  DrawSymbol(page, ZintModules("-b CODE128", "tall"), {350, 300, 3, 400});
  DrawSymbol(page, ZintModules("-b CODE128", "short"), {1050, 50, 3, 60});
  BarcodeDetection filter;
  filter.SetOrientation(BarcodeOrientation::Horizontal);
  filter.SetScanDistance1D(1);
  EXPECT_THAT(Read(filter, page),
              ElementsAre(AllOf(Is(Code128, "short"), IsCentredNear(1050, 50, 3)),
                          AllOf(Is(Code128, "tall"), IsCentredNear(350, 300, 3))));
}

MATCHER_P2(HasItsPointsOn, width, height, "") {
  for (const Point point : {arg.Point1, arg.Point2, arg.Point3, arg.Point4}) {
    if (point.X < 0 || point.Y < 0 || point.X >= width || point.Y >= height) {
      *result_listener << "with a point at " << point.X << "," << point.Y;
      return false;
    }
  }
  return true;
}

// The upright rectangle around the dark pixels.
Rectangle InkBounds(const GreyPixels& page) {
  int left = page.width, top = page.height, right = 0, bottom = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (!page.IsDark(x, y)) continue;
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    }
  }
  return {left, top, right - left, bottom - top};
}

// Labels cut from a sheet, photographed close or printed to the edge: the symbol's rectangle and
// its points lie on the page, and cover its bars there.
TEST_F(Barcodes, ASymbolThatMeetsTheEdgeIsPlacedOnThePage) {
  const struct {
    Symbol symbol;
    int width, height;
    SymbolPlace place;
    std::vector<int> moduleRows;  // How many modules high each of zint's rows is drawn.
  } cases[] = {
      {{"-b CODE128", "Tav-128", Code128, "Tav-128"}, 640, 111, {320, 55, 4, 4, 2}, {50}},
      {{"-b CODE128", "Tav-128", Code128, "Tav-128"}, 640, 111, {320, 55, 4, 4, -1.5}, {50}},
      {{"-b EANX", "400638133393", Ean13, "4006381333931"}, 295, 56, {147, 28, 2, 2, -2}, {55}},
      {{"-b PDF417", "PDF417 at the edge", Pdf417, "PDF417 at the edge"},
       202,
       56,
       {101, 28, 2, 2},
       std::vector<int>(10, 3)},
      {{"-b PDF417 --cols 3", "DOC-000123", Pdf417, "DOC-000123"},
       236,
       26,
       {118, 13, 2, 2},
       std::vector<int>(5, 3)},
      {{"-b AZTEC", "Aztec at the edge 12345", Aztec, "Aztec at the edge 12345"},
       76,
       76,
       {38, 38, 4, 4},
       std::vector<int>(19, 1)}};
  for (const auto& [symbol, width, height, place, moduleRows] : cases) {
    SCOPED_TRACE(testing::Message() << symbol.symbology << " at " << place.clockwiseDegrees);
    const std::vector<std::string> rows =
        RowsOf(ZintModules(symbol.symbology, symbol.encoded), moduleRows);
    GreyPixels page{width, height, std::vector<std::uint8_t>(std::size_t{1} * width * height, 255)};
    DrawSymbol(page, rows, place);
    const Rectangle bars = InkBounds(page);
    EXPECT_THAT(Read(BarcodeDetection(), *MakePage(ColorFormat::Gray8White1, page)),
                ElementsAre(AllOf(Is(symbol.type, symbol.text), LiesWithin(bars, 3),
                                  HasItsPointsOn(width, height))));
  }
}

TEST_F(Barcodes, FullAsciiAndControlCharactersFollowTheSettings) {
  const GreyPixels code39 = PageWith("-b EXCODE39", "Ab!"), code93 = PageWith("-b CODE93", "Ab!");
  BarcodeDetection filter;
  EXPECT_THAT(Read(filter, code39), ElementsAre(Is(Code39, "Ab!")));
  filter.SetDecode(false);
  EXPECT_THAT(Read(filter, code39), ElementsAre(Is(Code39, "*A+B/A*")));
  EXPECT_THAT(Read(filter, code93), ElementsAre(Is(Code93, "A+B/A")));
  EXPECT_THAT(Read(filter, PageWith("-b CODABAR", "A123456B")),
              ElementsAre(Is(Codabar, "A123456B")));

  filter.SetTypes(BarcodeTypes::ExtendedTypes());
  EXPECT_THAT(Read(filter, code39), IsEmpty());
  filter.SetUseExtendedFeatures(true);
  EXPECT_THAT(Read(filter, code39), ElementsAre(Is(Code39Extended, "Ab!")));
  EXPECT_THAT(Read(filter, code93), ElementsAre(Is(Code93Extended, "Ab!")));
}

TEST_F(Barcodes, RegionAndResultCountPixelsOfAPageWithUnequalResolutions) {
  GreyPixels pixels = TextPage(600, 400);
  DrawSymbol(pixels, ZintModules("-b CODE128", "upper"), {300, 80, 3, 50});
  DrawSymbol(pixels, ZintModules("-b CODE128", "lower"), {300, 300, 3, 50});
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, pixels);
  page->SetResolution(200, 100);

  BarcodeDetection filter;
  filter.SetRegion(std::make_shared<TavIpRegion>(Rectangle{50, 250, 500, 100}));
  for (const auto mode : {BarcodeDetectionMode::Normal, BarcodeDetectionMode::Enhanced}) {
    filter.SetMode(mode);
    EXPECT_THAT(Read(filter, *page),
                ElementsAre(AllOf(Is(Code128, "lower"), IsCentredNear(300, 300, 3))));
  }
  EXPECT_THAT(
      [&] {
        filter.SetRegion(
            std::make_shared<TavIpRegion>(Rectangle(), TavIpRegionType::ExcludeRegion));
      },
      ThrowsText<NotSupportedException>("This filter does not support exclude regions."));
}

TEST_F(Barcodes, TheSecondPassReadsThroughSpecks) {
  GreyPixels page = PageWith("-b CODE39", "SPECKS");
  for (int y = 0; y < page.height; ++y) {
    for (int x = y * 17 % 41; x < page.width; x += 41) page.At(x, y) = 255 - page.At(x, y);
  }
  BarcodeDetection filter;
  EXPECT_THAT(Read(filter, page), IsEmpty());
  filter.SetMode(BarcodeDetectionMode::Improved);
  EXPECT_THAT(Read(filter, page), ElementsAre(Is(Code39, "SPECKS")));
}

TEST_F(Barcodes, ALabelOnDarkGrainyPaperIsRead) {
  GreyPixels page = TextPage(1600, 200);
  page.Fill(0, 0, page.width, page.height, 130);
  DrawSymbol(page, ZintModules("-b CODE39", "GRAIN"), {800, 100, 8, kBarHeight});
  std::minstd_rand random;
  for (std::uint8_t& level : page.levels) level = level * 3 / 4 + random() % 60;
  EXPECT_THAT(Read(BarcodeDetection(), *MakePage(ColorFormat::Gray8White1, page)),
              ElementsAre(Is(Code39, "GRAIN")));
}

TEST_F(Barcodes, TypesSurviveXmlAndRefuseWhatIsNoSymbology) {
  BarcodeDetection filter;
  EXPECT_EQ(filter.GetTypes().size(), 32);
  filter.SetTypes({QrCode, Code39Extended, QrCode});
  EXPECT_THAT(Serialization::ToXml(filter), testing::HasSubstr("<TavBarcodeType>QrCode<"));
  EXPECT_EQ(ThroughXml(filter)->GetTypes(), (BarcodeTypes{QrCode, Code39Extended}));
  EXPECT_THAT(
      [] { BarcodeTypes{PatchT}; },
      ThrowsText<NotSupportedException>("This type of barcode is not supported by the filter."));
}

// Three lines must agree on a symbol, so a low one is missed by lines far apart.
TEST_F(Barcodes, TheScanDistanceIsOneToTenPixels) {
  GreyPixels page = TextPage(600, 400);
  DrawSymbol(page, ZintModules("-b CODE128", "low"), {300, 200, 3, 20});
  BarcodeDetection filter;
  for (const auto& [distance, found] : {std::pair{1, 1u}, {5, 1u}, {10, 0u}}) {
    filter.SetScanDistance1D(distance);
    EXPECT_EQ(Read(filter, page).size(), found) << distance;
  }
  for (const int refused : {0, 11}) {
    EXPECT_THROW(filter.SetScanDistance1D(refused), ArgumentOutOfRangeException) << refused;
  }
  EXPECT_EQ(filter.GetScanDistance1D(), 10);
}

TEST(BarcodeMerging, ASecondReadingImprovesOrAddsButNeverRepeats) {
  const auto at = [](int x, TavBarcodeType type, const char* text, int confidence) {
    return Barcode{
        .Text = text, .Type = type, .PosX = x, .Width = 10, .Height = 10, .Confidence = confidence};
  };
  BarcodeList first{at(0, Code39, "weak", 20), at(100, Code39, "kept", 20)};
  TavIpLib::CMergeBarcodeResults(first).MergeWith(
      {at(4, Code39, "better", 30), at(100, Code93, "other", 90), at(100, Code39, "equal", 20),
       at(105, Code39, "new", 1)});
  EXPECT_THAT(first, ElementsAre(Is(Code39, "better"), Is(Code39, "kept"), Is(Code39, "new")));
}

TEST(SmoothZoom, EvensOutStepsAndKeepsLoneDots) {
  const PagePtr page = MakePage(ColorFormat::BlackWhite1, {".......#.", ".#.....##", "........."});
  EXPECT_EQ(PictureOf(TavImage(SmoothZoom(page->GetBitmap()))),
            (PagePicture{"..............##..", "..............###.", "..##..........####",
                         "..##...........###", "..................", ".................."}));
}

}  // namespace
}  // namespace TavIp
}  // namespace Tavrenna
