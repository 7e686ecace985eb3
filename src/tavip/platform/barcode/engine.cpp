// zxing-cpp decodes; this file decides what it gets to see, and where what it found lies.
//
// Its 1-D readers are shown the scan lines of each direction, laid side by side as the rows of a
// band, in overlapping bands so that none is skipped. zxing-cpp reports a linear symbol where a few
// of those lines agree, so the symbol's bars are then followed on the page itself to learn where
// it ends (bar_outline.h), and the whole symbol is whitened in the band before the band is read
// again for the next. So a symbol is reported whole and once, however few of its lines can be read.
//
// The 2-D readers are led to their symbols by matrix_search.h, and also look by themselves for
// those that it missed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include <tavip/platform/barcode/engine.h>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <tavip/platform/barcode/bar_outline.h>
#include <tavip/platform/barcode/full_ascii.h>
#include <tavip/platform/barcode/grey_view.h>
#include <tavip/platform/barcode/ink_box.h>
#include <tavip/platform/barcode/matrix_search.h>
#include <tavip/platform/barcode/sightings.h>

namespace Tavrenna {
namespace {

using Format = ZXing::BarcodeFormat;
using enum EngineType;

struct Symbology {
  EngineType type;
  Format format;
  bool hasCheckCharacters;
};

// Where a format has two types, the plain one comes first.
constexpr Symbology kSymbologies[] = {{kInterleaved2of5, Format::ITF, false},
                                      {kCode39, Format::Code39, false},
                                      {kCode39Extended, Format::Code39, false},
                                      {kCodabar, Format::Codabar, false},
                                      {kCode93, Format::Code93, true},
                                      {kCode93Extended, Format::Code93, true},
                                      {kCode128, Format::Code128, true},
                                      {kGs1Code128, Format::Code128, true},
                                      {kEan13, Format::EAN13, true},
                                      {kEan8, Format::EAN8, true},
                                      {kUpcA, Format::UPCA, true},
                                      {kUpcE, Format::UPCE, true},
                                      {kDataBar, Format::DataBar, true},
                                      {kDataBarExpanded, Format::DataBarExpanded, true},
                                      {kPdf417, Format::PDF417, true},
                                      {kDataMatrix, Format::DataMatrix, true},
                                      {kQrCode, Format::QRCode, true},
                                      {kMicroQrCode, Format::MicroQRCode, true},
                                      {kAztec, Format::Aztec, true}};

// zxing-cpp skips rows of a picture that has twice this many.
constexpr int kBandLines = 512;
constexpr int kBandOverlap = 8;
constexpr int kShortBandLines = 32;
// A band that covers so many times the pixels of its longest line.
constexpr int kMostlyWhite = 4;
// Text and ruling pass for a short symbol now and then on a line or two, but not on more.
constexpr int kMinAgreeingLines = 3;
// zxing-cpp gives a DataBar symbol a line count of its own, from the rows on which it saw its
// pairs, and stops the process when it then compares that symbol with a second sighting of it:
// it asserts that the new one was seen on a single line. Asked for one line, it stops at the first
// sighting and compares nothing. The pairs of a DataBar symbol are checked on their own, and the
// whole symbol by its check character, so one line is enough.
constexpr ZXing::BarcodeFormats kDataBars = Format::DataBar | Format::DataBarExpanded;
constexpr ZXing::BarcodeFormats kLinesAgree = Format::Codabar | Format::Code39 | Format::Code93 |
                                              Format::Code128 | Format::EAN8 | Format::EAN13 |
                                              Format::ITF | Format::UPCA | Format::UPCE;
static_assert((kLinesAgree | kDataBars) == Format::LinearCodes);
constexpr int kFullConfidence = 100;
constexpr int kDiagonalStep = 15;
// Linear symbols are read from a band one at a time (below), so many at the most; each is whitened
// this much wider than it was found.
constexpr int kMaxLinearSymbolsPerRead = 64;
constexpr int kWhitenedMargin = kSightingFringe;

// The cutouts of one symbology may have the pixels of so many pages, and these besides.
constexpr std::int64_t kCutPages = 2;
constexpr std::int64_t kCutPixelsOfAnyPage = 8'000'000;
// The PDF417 reader is so slow to give up that it is also allowed only so many vain tries.
constexpr int kMaxPdf417Failures = 24;
// A symbol is read again from the cutout around where it was seen, with this much paper beside it
// at the least, and otherwise half its shorter side.
constexpr int kLeastRereadMargin = 16;

std::vector<int> ScanAngles(EngineOrientation orientation) {
  switch (orientation) {
    case EngineOrientation::kHorizontal:
      return {0};
    case EngineOrientation::kVertical:
      return {90};
    case EngineOrientation::kBothAndDiagonal: {
      std::vector<int> angles{0, 90};
      for (int angle = kDiagonalStep; angle < 90; angle += kDiagonalStep) {
        angles.insert(angles.end(), {angle, -angle});
      }
      return angles;
    }
    default:
      return {0, 90};
  }
}

// Where the corners lie in a view: the pixels around them, and `margin` more along its rows.
Rectangle BoundsIn(const GreyView& view, const std::array<Point, 4>& corners, int margin) {
  std::array<Point, 4> inView;
  std::ranges::transform(corners, inView.begin(), [&](Point corner) {
    return NearestPixel(view.FromBitmap({1.0 * corner.X, 1.0 * corner.Y}));
  });
  const Rectangle bounds = BoundsOf(inView);
  return Intersection({bounds.X - margin, bounds.Y, bounds.Width + 2 * margin, bounds.Height},
                      view.Whole());
}

// zxing-cpp now and then gives corners that cannot be those of a 2-D symbol: some of them fall
// together. Its views have at least this many pixels to a module.
constexpr int kMinModulePixels = 2;

// Whether the corners outline a symbol: each side as long as a module at least, and an area.
bool CanBeSymbol(const ZXing::Position& corners) {
  double twiceArea = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const ZXing::PointI from = corners[i], to = corners[(i + 1) % corners.size()];
    if (std::hypot(to.x - from.x, to.y - from.y) < kMinModulePixels) return false;
    twiceArea += 1.0 * from.x * to.y - 1.0 * to.x * from.y;
  }
  return twiceArea != 0;
}

class Reading {
 public:
  Reading(const BarcodeEngineSettings& settings, const Rectangle& bitmap)
      : m_settings(settings), m_sightings(bitmap) {
    for (const Symbology& symbology : kSymbologies) {
      if (Wants(symbology.type)) m_formats |= symbology.format;
    }
  }

  // The 1-D readers sharpen a line and split it at one level. That saves thin bars, but fails on
  // dark or grainy paper; so shades are also read through a threshold that follows the paper.
  void ReadPage(const GreyView& page, bool hasShades) {
    if (m_formats.testFlags(Format::LinearCodes)) {
      ReadLinearCodes(page);
      if (hasShades) ReadLinearCodes(page.Thresholded());
    }
    if (m_formats.testFlags(Format::MatrixCodes)) ReadMatrixCodes(page);
  }

  std::vector<EngineResult> TakeResults() { return m_sightings.Take(m_settings.maximumBarcodes); }

 private:
  bool Wants(EngineType type) const { return std::ranges::count(m_settings.types, type) > 0; }

  void ReadLinearCodes(const GreyView& page) {
    const int distance = std::max(m_settings.scanDistance, 1);
    for (const int angle : ScanAngles(m_settings.orientation)) {
      const int lineCount = page.ScanLineCount(angle, distance);
      for (int top = 0; top < lineCount; top += kBandLines) {
        ReadBand(page, angle, distance, top, std::min(top + kBandLines, lineCount), lineCount);
      }
    }
  }

  // Lines `top` to `end` - 1, each piece with the overlap that follows it. Lines that cross a thin
  // page, or only its corner, lie far apart along the band, which is then mostly white between
  // them; such a band is read in short pieces, so that the time spent grows with the page.
  void ReadBand(const GreyView& page, int angle, int distance, int top, int end, int lineCount) {
    const GreyView::ScanSpan span =
        page.MeasureScanLines(angle, distance, top, std::min(end + kBandOverlap, lineCount) - top);
    const bool mostlyWhite = span.covered > kMostlyWhite * span.longest;
    const int pieceLines = mostlyWhite ? kShortBandLines : kBandLines;
    for (int first = top; first < end; first += pieceLines) {
      const int count = std::min(pieceLines + kBandOverlap, lineCount - first);
      ReadLinearSymbols(page, page.ScanLines(angle, distance, first, count));
    }
  }

  void ReadMatrixCodes(const GreyView& page) {
    const MatrixCandidates candidates = FindMatrixCandidates(page.AsRaster());
    ReadCutouts(page, candidates.qrCode, Format::QRCode);
    ReadCutouts(page, candidates.pdf417, Format::PDF417);
    ReadCutouts(page, candidates.dataMatrix, Format::DataMatrix);
    ReadCutouts(page, candidates.aztec, Format::Aztec);

    for (const Rectangle& area : candidates.busyAreas) Read(page, area, Format::DataMatrix);
    if (candidates.crowded) return;
    Read(page, page.Whole(), Format::QRCode | Format::MicroQRCode);
    Read(page, page.Whole(), Format::PDF417);
  }

  // A page of patterns that only look like symbols must not take for ever, hence the allowance.
  // Every symbol has its first try before any has its second.
  void ReadCutouts(const GreyView& page, std::vector<Cutouts> unread, Format format) {
    if (!m_formats.testFlag(format)) return;
    std::int64_t allowance = kCutPixelsOfAnyPage + kCutPages * page.Width() * page.Height();
    int failures = 0;
    for (std::size_t attempt = 0; !unread.empty(); ++attempt) {
      std::erase_if(unread, [&](const Cutouts& cutouts) {
        if (attempt == cutouts.size()) return true;
        const std::int64_t pixels = cutouts[attempt].PixelCount();
        if (pixels > allowance || failures == kMaxPdf417Failures) return true;
        allowance -= pixels;
        GreyView view = page.Cut(cutouts[attempt]);
        if (format == Format::Aztec) view.MarkCorners();
        const bool found = Read(view, view.Whole(), format);
        failures += !found && format == Format::PDF417;
        return found;
      });
    }
  }

  // zxing-cpp stops the process when one reading finds two linear symbols of the same text, which
  // happens to every page with a label printed twice side by side: it compares them under an
  // assertion that one of them was seen on a single line. So it is asked for one symbol at a time,
  // and the band is read again with that symbol whitened.
  void ReadLinearSymbols(const GreyView& page, GreyView band) {
    for (const ZXing::BarcodeFormats formats : {kLinesAgree, kDataBars}) {
      ReadLinearSymbols(page, band, formats);
    }
  }

  void ReadLinearSymbols(const GreyView& page, GreyView& band, ZXing::BarcodeFormats formats) {
    for (int reads = 0; reads < kMaxLinearSymbolsPerRead; ++reads) {
      const ZXing::Results symbols = Decode(band, band.Whole(), formats);
      if (symbols.empty()) return;
      EngineResult result = Describe(symbols.front());
      result.corners = CornersIn(band, band.Whole(), symbols.front());
      band.Whiten(BoundsIn(band, result.corners, kWhitenedMargin));  // Should the outline miss it.
      if (OutlineWhole(page, band, symbols.front(), result)) {
        band.Whiten(BoundsIn(band, result.corners, kWhitenedMargin));
      }
      Keep(std::move(result));
    }
  }

  // A DataBar symbol across the rows in which its first and its last pair of characters were seen,
  // on one line of the band or on two. zxing-cpp reads some rows of a stacked symbol from their
  // other end, and may then give where it saw a pair as if counted from the other end of the line.
  // So where the lines do not lead to the symbol, each is also tried the other way round; and where
  // no way round finds rows of one height, as when ink touches the bars, the rows take all the bars
  // close to their lines.
  static std::optional<BarOutline> OutlineDataBar(const GreyView& page, const GreyView& band,
                                                  const ZXing::Result& symbol) {
    const ZXing::Position& read = symbol.position();
    // A line of the fixed-width kinds crosses its whole row.
    const bool wholeRows = symbol.format() == Format::DataBar;
    std::vector<std::pair<ZXing::PointI, ZXing::PointI>> seen{{read[0], read[1]}};
    if (read[3] != read[0] || read[2] != read[1]) seen.emplace_back(read[3], read[2]);
    const auto mirrored = [&](ZXing::PointI point) {
      return ZXing::PointI{band.Width() - 1 - point.x, point.y};
    };
    const unsigned ways = 1u << seen.size();
    for (const RowReach reach : {RowReach::kBarsOfItsHeight, RowReach::kCloseBars}) {
      for (unsigned flipped = 0; flipped < ways; ++flipped) {
        std::vector<LineAcross> lines;
        for (std::size_t i = 0; i < seen.size(); ++i) {
          const bool flip = (flipped >> i & 1) != 0;
          const auto inBitmap = [&](ZXing::PointI point) {
            if (flip) point = mirrored(point);
            return band.InBitmap(point.x, point.y);
          };
          lines.push_back({inBitmap(seen[i].first), inBitmap(seen[i].second)});
        }
        if (std::optional<BarOutline> outline = OutlineRows(page, lines, wholeRows, reach)) {
          return outline;
        }
      }
    }
    return std::nullopt;
  }

  // Gives the result the corners of the whole symbol, measured on the page from the lines of the
  // band on which it was read; false when they could not be measured.
  static bool OutlineWhole(const GreyView& page, const GreyView& band, const ZXing::Result& symbol,
                           EngineResult& result) {
    const ZXing::Position& read = symbol.position();
    const auto inBitmap = [&](ZXing::PointI point) { return band.InBitmap(point.x, point.y); };
    std::optional<BarOutline> outline;
    if (kDataBars.testFlag(symbol.format())) {
      outline = OutlineDataBar(page, band, symbol);
    } else {
      // The first of the lines on which it was read.
      outline = OutlineBars(page, inBitmap(read[0]), inBitmap(read[1]));
    }
    if (!outline) return false;
    std::ranges::transform(outline->corners, result.corners.begin(), NearestPixel);
    result.confidence = outline->wholeBars * kFullConfidence / outline->bars;
    return true;
  }

  // Whether it found anything.
  bool Read(const GreyView& view, const Rectangle& area, ZXing::BarcodeFormats formats) {
    bool found = false;
    for (const ZXing::Result& sighting : Decode(view, area, formats)) {
      const std::optional<Placed> placed = WhereItLies(view, area, sighting);
      if (!placed) continue;
      const auto& [symbol, readIn] = *placed;
      EngineResult result = Describe(symbol);
      result.corners = CanBeSymbol(symbol.position()) ? CornersIn(view, readIn, symbol)
                                                      : MeasuredCorners(view, readIn, symbol);
      Keep(std::move(result));
      found = true;
    }
    return found;
  }

  // A symbol as read, and the area of the view that its corners count from.
  struct Placed {
    ZXing::Result symbol;
    Rectangle area;
  };

  // Where the area holds in the view what zxing-cpp's corners bound.
  static Rectangle SeenIn(const Rectangle& area, const ZXing::Result& symbol) {
    std::array<Point, 4> corners;
    std::ranges::transform(symbol.position(), corners.begin(), [&](ZXing::PointI corner) {
      return Point{area.X + corner.x, area.Y + corner.y};
    });
    return Intersection(BoundsOf(corners), area);
  }

  // A PDF417 that zxing-cpp reads turned a quarter may come back from a picture with its corners
  // mirrored through the middle of the picture, where there may be nothing but paper, and then
  // also where it lies, or not. So a PDF417 counts only where it is read again from the cutout
  // around the place where it was seen or, failing that, around the mirror image of that place.
  // Nothing is left when its ink is at neither.
  std::optional<Placed> WhereItLies(const GreyView& view, const Rectangle& area,
                                    const ZXing::Result& symbol) const {
    if (symbol.format() != Format::PDF417) return Placed{symbol, area};
    const Rectangle given = SeenIn(area, symbol);
    if (given == Rectangle::Empty) return std::nullopt;
    const Rectangle seen = CanBeSymbol(symbol.position()) ? given : InkAround(view, area, given);
    const Rectangle mirrored{2 * area.X + area.Width - seen.X - seen.Width,
                             2 * area.Y + area.Height - seen.Y - seen.Height, seen.Width,
                             seen.Height};
    for (const Rectangle& place : {seen, mirrored}) {
      if (std::optional<Placed> again = ReadAgain(view, area, place, symbol)) return again;
    }
    return std::nullopt;
  }

  // The symbol as read from the cutout around `place`, where it must lie.
  std::optional<Placed> ReadAgain(const GreyView& view, const Rectangle& area,
                                  const Rectangle& place, const ZXing::Result& symbol) const {
    const int margin = std::max(kLeastRereadMargin, std::min(place.Width, place.Height) / 2);
    const Rectangle cutout = Intersection(
        {place.X - margin, place.Y - margin, place.Width + 2 * margin, place.Height + 2 * margin},
        area);
    if (cutout == area) return Placed{symbol, area};  // It was read from no more than that.
    if (cutout == Rectangle::Empty) return std::nullopt;
    for (ZXing::Result& again : Decode(view, cutout, Format::PDF417)) {
      if (again.bytes() == symbol.bytes() &&
          Intersection(SeenIn(cutout, again), place) != Rectangle::Empty) {
        return Placed{std::move(again), cutout};
      }
    }
    return std::nullopt;
  }

  // The corners of the box of ink around those that zxing-cpp gave.
  static std::array<Point, 4> MeasuredCorners(const GreyView& view, const Rectangle& area,
                                              const ZXing::Result& symbol) {
    const Rectangle box = InkAround(view, area, SeenIn(area, symbol));
    const int right = box.X + box.Width - 1, bottom = box.Y + box.Height - 1;
    return {view.ToBitmap(box.X, box.Y), view.ToBitmap(right, box.Y), view.ToBitmap(right, bottom),
            view.ToBitmap(box.X, bottom)};
  }

  static std::array<Point, 4> CornersIn(const GreyView& view, const Rectangle& area,
                                        const ZXing::Result& symbol) {
    std::array<Point, 4> corners;
    std::ranges::transform(symbol.position(), corners.begin(), [&](ZXing::PointI corner) {
      return view.ToBitmap(area.X + corner.x, area.Y + corner.y);
    });
    return corners;
  }

  // The valid symbols of those formats that are wanted, in that part of the view.
  ZXing::Results Decode(const GreyView& view, const Rectangle& area,
                        ZXing::BarcodeFormats formats) const {
    formats &= m_formats;
    if (formats.empty()) return {};  // To zxing-cpp no format means every format.

    // Told that an Aztec symbol is all there is, the reader looks for it in the middle of the ink.
    ZXing::DecodeHints hints;
    hints.setFormats(formats)
        .setIsPure(formats.testFlag(Format::Aztec))
        .setTryRotate(formats.testFlags(Format::DataMatrix | Format::PDF417))
        .setTryDownscale(formats.testFlags(Format::QRCode | Format::MicroQRCode))
        .setMinLineCount(formats.testFlags(kDataBars) ? 1 : kMinAgreeingLines)
        .setMaxNumberOfSymbols(formats.testFlags(Format::LinearCodes) ? 1 : 0xFF)
        .setReturnCodabarStartEnd(m_settings.includeControlCharacters);
    const ZXing::ImageView picture(view.Row(area.Y) + area.X, area.Width, area.Height,
                                   ZXing::ImageFormat::Lum, view.Width());
    try {
      ZXing::Results symbols = ZXing::ReadBarcodes(picture, hints);
      std::erase_if(symbols, [](const ZXing::Result& symbol) { return !symbol.isValid(); });
      return symbols;
    } catch (const std::out_of_range&) {
      // A reader ran off the end of what it took for a symbol, which is no fault of the page. The
      // one for Micro QR does so most, and must not cost the QR Codes that were read with it.
      if (!formats.testFlag(Format::MicroQRCode)) return {};
      return Decode(view, area, formats & Format::QRCode);
    }
  }

  EngineResult Describe(const ZXing::Result& symbol) const {
    const auto symbology = std::ranges::find(kSymbologies, symbol.format(), &Symbology::format);
    if (symbology == std::end(kSymbologies)) return {};

    // A linear symbol is as sure as its outline shows it whole; one that could not be outlined
    // gives way to any sighting that could.
    const bool linear = ZXing::BarcodeFormats(Format::LinearCodes).testFlag(symbol.format());
    EngineResult result{.type = symbology->type,
                        .text = symbol.text(),
                        .data = {symbol.bytes().begin(), symbol.bytes().end()},
                        .confidence = linear ? 0 : kFullConfidence,
                        .hasCheckCharacters = symbology->hasCheckCharacters,
                        .validChecksum = symbology->hasCheckCharacters && symbol.isValid()};
    if (result.type == kCode39) ChooseCode39Form(result);
    if (result.type == kCode93) ChooseCode93Form(result);
    if (result.type == kCode128 && symbol.symbologyIdentifier() == "]C1" && Wants(kGs1Code128)) {
      result.type = kGs1Code128;
    }
    return result;
  }

  // Nothing in the bars tells the two forms apart, so a text with valid pairs counts as extended.
  void ChooseCode39Form(EngineResult& result) const {
    const std::string extended = DecodeFullAscii(result.text).value_or(result.text);
    if (Wants(kCode39Extended) && (extended != result.text || !Wants(kCode39))) {
      result.type = kCode39Extended;
      result.text = extended;
    }
    result.data.assign(result.text.begin(), result.text.end());
    if (m_settings.includeControlCharacters) result.text = "*" + result.text + "*";
  }

  // zxing-cpp always resolves the pairs of Code 93.
  void ChooseCode93Form(EngineResult& result) const {
    const std::string plain = SpellInCode93(result.text);
    if (Wants(kCode93Extended) && (plain != result.text || !Wants(kCode93))) {
      result.type = kCode93Extended;
    } else {
      result.text = plain;
      result.data.assign(plain.begin(), plain.end());
    }
  }

  void Keep(EngineResult result) {
    if (Wants(result.type)) m_sightings.Add(std::move(result));
  }

  const BarcodeEngineSettings& m_settings;
  ZXing::BarcodeFormats m_formats;
  Sightings m_sightings;
};

}  // namespace

std::vector<EngineResult> AnalyzeBarcodes(const Bitmap& bitmap,
                                          const BarcodeEngineSettings& settings) {
  const Rectangle whole{0, 0, bitmap.GetWidth(), bitmap.GetHeight()};
  const Rectangle area =
      settings.area == Rectangle::Empty ? whole : Intersection(settings.area, whole);
  if (area == Rectangle::Empty) return {};
  try {
    const GreyView page(bitmap, area);
    Reading reading(settings, whole);
    const bool hasShades = bitmap.GetPixelFormat() != PixelFormat::Format1bppIndexed;
    reading.ReadPage(page, hasShades);
    if (settings.additionalReadingPass) reading.ReadPage(page.Blurred(), hasShades);
    return reading.TakeResults();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& failure) {
    throw BarcodeEngineException(failure.what(), std::current_exception());
  }
}

}  // namespace Tavrenna
