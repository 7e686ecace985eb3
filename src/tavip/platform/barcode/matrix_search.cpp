// Each symbology gives itself away by one connected black shape, and the tightest frame around that
// shape tells how the symbol is turned and how large its modules are. The solid L of a Data Matrix
// spans the whole symbol, whose rows and columns are far busier than those of a letter. The inner
// ring of an Aztec bull's-eye stands free between a dot and a larger ring. A PDF417 begins with a
// solid bar of eight modules, which three thin ones follow. A QR Code has a free ring around a
// solid square in three of its corners.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <tavip/platform/barcode/matrix_search.h>
#include <tavip/platform/barcode/shapes.h>
#include <tavip/platform/page/binarize.h>
#include <tavip/platform/page/run_rows.h>

namespace Tavrenna {
namespace {

constexpr int kMinShapeSide = 9;
constexpr int kSides = 4;

constexpr int kMinDataMatrixSide = 15;  // Just under eight modules of two pixels.
constexpr int kMaxDataMatrixAspect = 5;
constexpr double kRunsOfABusyLine = 2;
constexpr double kMinRunsAcrossAnL = 1.5;  // The box of a turned symbol has empty corners.
constexpr int kQuietZoneShare = 5;         // A fifth of the shorter side.
constexpr int kMaxPagesCovered = 4;
// What the mean black run of a Data Matrix, about two modules long, is scaled to.
constexpr double kCutPixelsPerRun[] = {12, 18};

// Concentric squares, of which one is a shape of its own.
struct Target {
  std::string_view rings;  // From the middle outwards, a module each; '#' is black.
  int shapeModules;        // The side of that shape.
  int maxWrongModules;

  double ModuleOf(const Frame& shape) const {
    return (shape.width + shape.height) / 2 / shapeModules;
  }
};

constexpr Target kBullsEye{"#.#.#", 5, 12};
constexpr Target kQrFinder{"##.#.", 7, 8};

// The Aztec reader lays its whole grid out from the corners of the bull's-eye, so a pixel there
// decides on a large symbol. Each scale is a fresh chance.
struct AztecCut {
  int modules;
  double pixelsPerModule;
};
constexpr AztecCut kAztecCuts[] = {{33, 8}, {75, 8},  {75, 11}, {75, 14},
                                   {75, 6}, {75, 17}, {157, 8}};

// In modules: between the middles of two finders, and from there to beyond the quiet zone.
constexpr int kMinFinderDistance = 12;
constexpr int kMaxFinderDistance = 190;
constexpr int kQrMargin = 8;
constexpr double kMaxFinderSlant = 0.12;
constexpr std::size_t kMaxFinders = 2000;
constexpr double kCutPixelsPerQrModule[] = {5, 7};

// In modules.
constexpr int kStartBarModules = 8;
constexpr int kMinPdf417Height = 6;
constexpr int kMaxPdf417Width = 620;
constexpr int kMaxPdf417Space = 7;
constexpr int kPdf417Margin = 4;
constexpr double kMinStartBarFill = 0.8;
constexpr double kCutPixelsPerPdf417Module = 4;

// More finders, or start bars, than this make a page crowded.
constexpr std::size_t kMaxMarksOfAPlainPage = 100;

Cutouts DataMatrixCutouts(const Shape& shape, Frame frame) {
  const double margins = 2 * std::min(frame.width, frame.height) / kQuietZoneShare;
  frame.width += margins;
  frame.height += margins;
  const double meanRun = static_cast<double>(shape.blackCount) / shape.runCount;
  Cutouts cutouts;
  for (const double pixels : kCutPixelsPerRun) cutouts.push_back({frame, meanRun / pixels});
  return cutouts;
}

Cutouts AztecCutouts(const Frame& ring) {
  const double module = kBullsEye.ModuleOf(ring);
  Cutouts cutouts;
  for (const auto& [modules, pixelsPerModule] : kAztecCuts) {
    cutouts.push_back(
        {{ring.centre, ring.across, modules * module, modules * module}, module / pixelsPerModule});
  }
  return cutouts;
}

// The wider the cutout, the more room it leaves for an error in the bar's direction.
Cutout Pdf417Cutout(const Frame& startBar, double modules) {
  constexpr double kMaxDrift = 0.03;
  const double module = startBar.width / kStartBarModules;
  const double width = modules * module, margins = 2 * kPdf417Margin * module;
  return {{startBar.At((width - startBar.width) / 2, 0), startBar.across, width + margins,
           startBar.height + margins + 2 * kMaxDrift * width},
          module / kCutPixelsPerPdf417Module};
}

// The way to the nearest finder on the right of `finder`, if the two can belong to one symbol.
std::optional<PlaneVector> WayToNextFinder(const Frame& finder, std::span<const Frame> finders) {
  const double module = kQrFinder.ModuleOf(finder);
  std::optional<PlaneVector> nearest;
  double distance = kMaxFinderDistance * module;
  for (const Frame& other : finders) {
    const PlaneVector way = other.centre - finder.centre;
    const double ahead = way.Dot(finder.across);
    const double aside = std::abs(way.Dot(finder.across.TurnedClockwise()));
    if (ahead >= distance || aside >= kMaxFinderSlant * ahead) continue;
    nearest = way;
    distance = ahead;
  }
  return distance >= kMinFinderDistance * module ? nearest : std::nullopt;
}

// A symbol's top left finder has the other two equally far to its right and below it.
std::vector<Cutouts> QrCutouts(std::span<const Frame> finders) {
  finders = finders.first(std::min(finders.size(), kMaxFinders));
  std::vector<Cutouts> symbols;
  for (Frame finder : finders) {
    for (int turn = 0; turn < kSides; ++turn, finder = finder.TurnedClockwise()) {
      const auto right = WayToNextFinder(finder, finders);
      const auto down = WayToNextFinder(finder.TurnedClockwise(), finders);
      if (!right || !down) continue;
      const double distance = right->Length();
      if ((right->TurnedClockwise() - *down).Length() > kMaxFinderSlant * distance) continue;

      const double module = kQrFinder.ModuleOf(finder), side = distance + 2 * kQrMargin * module;
      const Frame frame{finder.centre + (*right + *down) * 0.5, *right * (1 / distance), side,
                        side};
      Cutouts& cutouts = symbols.emplace_back();
      for (const double pixels : kCutPixelsPerQrModule) cutouts.push_back({frame, module / pixels});
    }
  }
  return symbols;
}

class Search {
 public:
  explicit Search(const Raster& page)
      : m_bitonal(Binarize(page, {.type = kThresholdBarcode})),
        m_rows(m_bitonal.get(), kRunRows32, page.height),
        m_columns(m_bitonal.get(), kRunColumns32, page.width) {}

  MatrixCandidates Run() const {
    MatrixCandidates found;
    std::vector<Frame> finders;
    for (const Shape& shape : FindShapes(m_rows, kMinShapeSide)) {
      const Frame frame = shape.TightestFrame();
      LookForDataMatrix(shape, frame, found);
      LookForPdf417(shape, frame, found);
      if (IsShapeOf(kBullsEye, frame)) found.aztec.push_back(AztecCutouts(frame));
      if (IsShapeOf(kQrFinder, frame)) finders.push_back(frame);
    }
    found.qrCode = QrCutouts(finders);
    found.crowded = std::max(finders.size(), found.pdf417.size()) > kMaxMarksOfAPlainPage;
    Limit(found.busyAreas);
    return found;
  }

 private:
  void LookForDataMatrix(const Shape& shape, const Frame& frame, MatrixCandidates& found) const {
    const auto [shorter, longer] = std::minmax(frame.width, frame.height);
    if (shorter < kMinDataMatrixSide || longer > shorter * kMaxDataMatrixAspect) return;
    const double runs = RunsPerLine(shape.box);
    if (runs >= kRunsOfABusyLine) found.busyAreas.push_back(WithQuietZone(shape.box));
    if (runs < kMinRunsAcrossAnL) return;
    if (HasSolidL(frame)) found.dataMatrix.push_back(DataMatrixCutouts(shape, frame));
  }

  void LookForPdf417(const Shape& shape, Frame frame, MatrixCandidates& found) const {
    if (shape.blackCount < kMinStartBarFill * frame.width * frame.height) return;
    for (int turn = 0; turn < kSides; ++turn, frame = frame.TurnedClockwise()) {
      if (!IsStartBar(frame)) continue;
      found.pdf417.push_back(
          {Pdf417Cutout(frame, ModulesToQuietZone(frame)), Pdf417Cutout(frame, kMaxPdf417Width)});
    }
  }

  bool IsBlack(PlaneVector point) const {
    return m_rows.IsBlack(static_cast<int>(std::floor(point.y)),
                          static_cast<int>(std::floor(point.x)));
  }

  // The mean of some rows of the box, or that of some columns if it is less.
  double RunsPerLine(const Rectangle& box) const {
    constexpr int kSamples = 8;
    const int fromBottom = m_rows.LineCount() - box.Y - box.Height;
    int across = 0, down = 0;
    for (int sample = 0; sample < kSamples; ++sample) {
      const auto part = [&](int length) { return length * (2 * sample + 1) / (2 * kSamples); };
      across += m_rows.RunsStarting(box.Y + part(box.Height), box.X, box.X + box.Width);
      down += m_columns.RunsStarting(box.X + part(box.Width), fromBottom, fromBottom + box.Height);
    }
    return static_cast<double>(std::min(across, down)) / kSamples;
  }

  // Whether there is black close under nearly all of the frame's top side.
  bool HasSolidTop(const Frame& frame) const {
    constexpr int kSamples = 20, kMaxGaps = 1;
    constexpr double kDepths[] = {1, 2, 3};
    int gaps = 0;
    for (int sample = 0; sample < kSamples && gaps <= kMaxGaps; ++sample) {
      const double x = frame.width * ((sample + 0.5) / kSamples - 0.5);
      gaps += std::ranges::none_of(
          kDepths, [&](double depth) { return IsBlack(frame.At(x, depth - frame.height / 2)); });
    }
    return gaps <= kMaxGaps;
  }

  // Two solid sides that meet, and two that are not.
  bool HasSolidL(const Frame& frame) const {
    const auto hasOneOfPair = [&](const Frame& side) {
      return HasSolidTop(side) != HasSolidTop(side.TurnedClockwise().TurnedClockwise());
    };
    return hasOneOfPair(frame) && hasOneOfPair(frame.TurnedClockwise());
  }

  bool IsShapeOf(const Target& target, const Frame& frame) const {
    const double module = target.ModuleOf(frame);
    if (std::abs(frame.width - frame.height) > module) return false;
    const int radius = std::ssize(target.rings) - 1;
    int wrong = 0;
    for (int y = -radius; y <= radius && wrong <= target.maxWrongModules; ++y) {
      for (int x = -radius; x <= radius; ++x) {
        const bool inBlackRing = target.rings[std::max(std::abs(x), std::abs(y))] == '#';
        wrong += IsBlack(frame.At(x * module, y * module)) != inBlackRing;
      }
    }
    return wrong <= target.maxWrongModules;
  }

  // The thin bars fill the six modules after the start bar, and three white ones follow.
  bool IsStartBar(const Frame& bar) const {
    constexpr int kThinBars = 3, kStepsPerModule = 3, kSteps = 15 * kStepsPerModule / 2;
    const double module = bar.width / kStartBarModules;
    if (bar.height < kMinPdf417Height * module) return false;

    const auto crossesThinBars = [&](double y) {
      int bars = 0;
      bool wasBlack = true;
      for (int step = 0; step < kSteps; ++step) {
        const bool black = IsBlack(bar.At(bar.width / 2 + step * module / kStepsPerModule, y));
        bars += black && !wasBlack;
        wasBlack = black;
      }
      return bars == kThinBars && !wasBlack;
    };
    const double lines[] = {-bar.height / 4, 0, bar.height / 4};
    return std::ranges::count_if(lines, crossesThinBars) > std::ssize(lines) / 2;
  }

  // From the beginning of the start bar to the first space that is too wide for a symbol.
  double ModulesToQuietZone(const Frame& startBar) const {
    constexpr double kStep = 0.5;
    const double module = startBar.width / kStartBarModules;
    double lastBlack = kStartBarModules;
    for (double at = lastBlack; at <= lastBlack + kMaxPdf417Space && at < kMaxPdf417Width;
         at += kStep) {
      if (IsBlack(startBar.At(at * module - startBar.width / 2, 0))) lastBlack = at;
    }
    return lastBlack;
  }

  Rectangle WithQuietZone(const Rectangle& box) const {
    const int zone = std::min(box.Width, box.Height) / kQuietZoneShare;
    return Intersection({box.X - zone, box.Y - zone, box.Width + 2 * zone, box.Height + 2 * zone},
                        {0, 0, m_columns.LineCount(), m_rows.LineCount()});
  }

  // Halftone and noise can propose without end; the smaller areas go first.
  void Limit(std::vector<Rectangle>& areas) const {
    const auto pixels = [](const Rectangle& box) { return std::int64_t{box.Width} * box.Height; };
    std::ranges::stable_sort(areas, {}, pixels);
    std::int64_t budget =
        std::int64_t{kMaxPagesCovered} * m_rows.LineCount() * m_columns.LineCount();
    std::erase_if(areas, [&](const Rectangle& box) { return (budget -= pixels(box)) < 0; });
  }

  TavmPagePtr m_bitonal;
  RunLines m_rows;
  RunLines m_columns;
};

}  // namespace

MatrixCandidates FindMatrixCandidates(const Raster& page) {
  return Search(page).Run();
}

}  // namespace Tavrenna
