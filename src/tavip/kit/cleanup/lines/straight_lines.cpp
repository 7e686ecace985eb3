// Within a band around the seed, every long run is line, and so is every short run that lies
// against one: the line's ragged edge, or the foot of a stroke. The short runs one row further out
// are then where strokes end. A column that long runs cover too deeply is left alone, since there
// the line passes through something solid.
#include <algorithm>
#include <numeric>
#include <utility>

#include <tavip/kit/cleanup/lines/straight_lines.h>

namespace Ostrem {
namespace {

constexpr int kLongRun = 54;
constexpr int kSeedHeightInLines = 4;
constexpr int kLeastThinPercent = 40;
constexpr int kTooThick = 100;
constexpr int kMostStrokePercent = 125;
constexpr int kConfirmingRun = 25;
constexpr int kLeastConfirmedTenths = 5;
constexpr int kMinorPiece = 10;  // no longer than this, it says nothing about where the line ends

bool IsLong(const tag_RUN& run) {
  return run.Length() >= kLongRun;
}

// The runs of a neighbouring row that touch `run`, if only at a corner.
std::span<const tag_RUN> Touching(const tag_RUN& run, const tag_RUNLIST& row) {
  return {std::ranges::lower_bound(row, run.start - 1, {}, &tag_RUN::end),
          std::ranges::upper_bound(row, run.end + 1, {}, &tag_RUN::start)};
}

// The seed's box, and the row on either side of it if that has a further row beyond it.
tag_RECT BandAround(const tag_OBJECT& seed, const tag_IMAGEREC& page) {
  tag_RECT band = seed.Box();
  for (const Side side : {Side::kTop, Side::kBottom}) {
    if (page.Contains(0, Edge(band, side) + 2 * Outward(side))) Edge(band, side) += Outward(side);
  }
  return band;
}

// The rows of the pieces that come near to `column`.
tag_LINESLICE BandAt(int column, const tag_RUNLIST& pieces) {
  int top = kMaxImageSize;
  int bottom = 0;
  for (const tag_RUN& piece : pieces) {
    if (piece.Length() <= kMinorPiece) continue;
    if (piece.start > column + kMinorPiece || piece.end < column - kMinorPiece) continue;
    top = std::min(top, piece.tag);
    bottom = std::max(bottom, piece.tag);
  }
  return MakeSlice(top, bottom, column, true);
}

}  // namespace

tag_OBJFILTER StraightLineDetector::SeedFilter() const {
  return {.minRunLength = kLongRun,
          .maxHeight = ToCoordinate(kSeedHeightInLines * m_params.maxThickness)};
}

bool StraightLineDetector::Examine(const tag_OBJECT& seed, tag_LINEINFO& line) {
  if (!IsLineShaped(seed)) return false;

  const tag_RECT band = BandAround(seed, m_page);
  const std::vector<int> coverage = Coverage(band, kLongRun);
  const int thickness = ThicknessOf(coverage);
  if (thickness > m_params.maxThickness) return false;
  const int strokeTotal = TraceStraightBand(band, line);
  if (strokeTotal * std::int64_t{100} > band.Width() * kMostStrokePercent) return false;
  if (!ConfirmStraightBand(seed)) return false;

  line.thickness = ToCoordinate(std::max(thickness, 1));
  CutIntoPieces(coverage, band.left);
  return MeasureExtent(line);
}

void StraightLineDetector::Erase(const tag_LINEINFO&) {
  for (const tag_RUN& piece : m_pieces) PaintRun(m_page, piece, kPaintWhite);
  for (const tag_RUN& fringe : m_fringes) PaintRun(m_page, fringe, kPaintWhite);
}

bool StraightLineDetector::IsLineShaped(const tag_OBJECT& seed) const {
  const int width = seed.Box().Width();
  return width >= m_params.MinLength && (m_params.runShare * width <= seed.longestRunLength * 10 ||
                                         seed.Box().Height() * 100 <= m_params.riseShare * width);
}

// For each column of the area, the number of its rows in which a run of that length covers it.
std::vector<int> StraightLineDetector::Coverage(const tag_RECT& area, int minRunLength) const {
  std::vector<int> coverage(area.Width() + 1);
  tag_RUNLIST runs;
  for (int y = std::max<int>(area.top, 0); y <= std::min<int>(area.bottom, m_page.height - 1);
       ++y) {
    GetRowRunsInRange(m_page, area.left, area.right + 1, y, runs);
    for (const tag_RUN& run : runs) {
      if (run.Length() < minRunLength) continue;
      ++coverage[run.start - area.left];
      --coverage[run.end + 1 - area.left];
    }
  }
  coverage.pop_back();
  std::partial_sum(coverage.begin(), coverage.end(), coverage.begin());
  return coverage;
}

int StraightLineDetector::ThicknessOf(std::span<const int> coverage) const {
  int thinColumns = 0;
  int sum = 0;
  for (const int depth : coverage) {
    if (depth > m_params.maxThickness) continue;
    ++thinColumns;
    sum += depth;
  }
  if (thinColumns * 100 < std::ssize(coverage) * kLeastThinPercent) return kTooThick;
  return (sum + thinColumns / 2) / thinColumns;
}

// The edge of a black area, or a thin part of one, looks like a line within its own band.
bool StraightLineDetector::ConfirmStraightBand(const tag_OBJECT& seed) const {
  tag_RECT surroundings = seed.Box();
  InflateRect(&surroundings, 0, m_params.maxThickness);
  const std::vector<int> coverage = Coverage(surroundings, kConfirmingRun);
  const auto thinColumns =
      std::ranges::count_if(coverage, [&](int depth) { return depth <= m_params.maxThickness; });
  return thinColumns * 10 / std::ssize(coverage) >= kLeastConfirmedTenths;
}

// Sorts the band's runs, and returns the total width of the strokes that meet the line.
int StraightLineDetector::TraceStraightBand(const tag_RECT& band, tag_LINEINFO& line) {
  m_lineRuns.clear();
  m_fringes.clear();
  const auto readRow = [&](int y, tag_RUNLIST& runs) {
    GetRowRunsInRange(m_page, band.left, band.right + 1, y, runs);
  };
  tag_RUNLIST above;
  tag_RUNLIST row;
  tag_RUNLIST below;
  readRow(band.top - 1, above);
  readRow(band.top, row);
  int strokeTotal = 0;
  for (int y = band.top; y <= band.bottom; ++y) {
    readRow(y + 1, below);
    for (const tag_RUN& run : row) {
      if (IsLong(run)) {
        m_lineRuns.push_back(run);
      } else {
        strokeTotal += TraceShortRun(run, above, below, line);
      }
    }
    std::swap(above, row);
    std::swap(row, below);
  }
  return strokeTotal;
}

// Returns the width of the strokes that lead away from the run.
int StraightLineDetector::TraceShortRun(const tag_RUN& run, const tag_RUNLIST& above,
                                        const tag_RUNLIST& below, tag_LINEINFO& line) {
  const bool underLine = std::ranges::any_of(Touching(run, above), IsLong);
  const bool overLine = std::ranges::any_of(Touching(run, below), IsLong);
  if (!underLine && !overLine) return 0;

  std::span<const tag_RUN> strokes;
  if (underLine != overLine) strokes = Touching(run, underLine ? below : above);
  int width = 0;
  for (const tag_RUN& stroke : strokes) {
    width += stroke.Length();
    if (!m_collectStrokeEnds) continue;
    (underLine ? line.endsBelow : line.endsAbove)
        .push_back(
            {ToCoordinate(stroke.start), ToCoordinate(stroke.end), ToCoordinate(stroke.tag)});
  }

  // Between two strokes the run is the bowl of a character, and stays.
  if (strokes.size() == 2) {
    m_fringes.push_back({run.start, strokes.front().start - 1, run.tag});
    m_fringes.push_back({strokes.back().end + 1, run.end, run.tag});
  } else {
    m_lineRuns.push_back(run);
  }
  return width;
}

// `coverage` begins at column `left`.
void StraightLineDetector::CutIntoPieces(std::span<const int> coverage, int left) {
  m_pieces.clear();
  for (const tag_RUN& run : m_lineRuns) {
    for (int x = run.start; x <= run.end; ++x) {
      const int start = x;
      while (x <= run.end && coverage[x - left] <= m_params.maxThickness) ++x;
      if (x > start) m_pieces.push_back({start, x - 1, run.tag});
    }
  }
}

// False when nothing is left of the line.
bool StraightLineDetector::MeasureExtent(tag_LINEINFO& line) const {
  tag_RECT box = MakeRect(kMaxImageSize, kMaxImageSize, -1, -1);
  for (const tag_RUN& piece : m_pieces) {
    if (piece.Length() <= kMinorPiece) continue;
    box = MakeRect(std::min<int>(box.left, piece.start), std::min<int>(box.top, piece.tag),
                   std::max<int>(box.right, piece.end), std::max<int>(box.bottom, piece.tag));
  }
  if (!box.HasPixels()) return false;
  line.box = box;
  line.start = BandAt(box.left, m_pieces);
  line.end = BandAt(box.right, m_pieces);
  return true;
}

}  // namespace Ostrem
