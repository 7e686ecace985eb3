// Ink is what is clearly darker than the paper around it.
//
// The paper is the closing of the cell means: a maximum filter wipes out everything narrower than
// its window, and a minimum filter puts the edges of shadows and tinted boxes back where they were.
// "Clearly" is the largest of three drops below the paper: a share of the paper's own level, a
// multiple of the page's grain, and part of the way to the darkest ink nearby, which puts the edge
// of a stroke in the middle of its blur. A black area wider than the window would pass for paper,
// so whatever is far darker than the page's paper as a whole is black anyway.
#include <algorithm>
#include <array>
#include <cmath>

#include <tavip/platform/page/resolution.h>
#include <tavip/platform/page/threshold_map.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Tavrenna {
namespace {

constexpr int kCell = CellMap::kCellSize;
constexpr int kMidGrey = 128;

// Radii in cells. The paper's is for 300 dpi, where it spans strokes of a sixth of an inch.
constexpr int kPaperRadius = 6;
constexpr int kMaxPaperRadius = 24;
constexpr int kInkRadius = 1;

// The least drop as a share of the paper, at the lowest and the highest contrast.
constexpr double kDullestShare = 0.27;
constexpr double kKeenestShare = 0.05;
// The lower quartile of the cells' ranges is about three standard deviations of the grain.
constexpr double kGrainQuantile = 0.25;
constexpr double kGrainFactor = 1.6;
constexpr double kMaxGrainShare = 0.35;
// How far the edge of a stroke lies from paper to ink, in 256ths; and, when the ink is not looked
// at, how much deeper than the least drop.
constexpr int kEdgeDepth = 100;
constexpr double kBlindDepthFactor = 1.6;
// Always black: this share of the page's paper, and at least this level.
constexpr double kBlackShare = 0.4;
constexpr int kBlackLevel = 48;
// A card on a scanner's backing, or white print on black, may be all the paper that a page has.
// It may as well be glare on a dim photo, so it makes nothing black that is lighter than this.
constexpr int kDarkestPaper = 72;
// The page's paper is the level that so many of its cells do not exceed.
constexpr double kPaperQuantile = 0.9;
constexpr double kLightestQuantile = 0.995;
// How much of a change in the global threshold the local ones follow.
constexpr double kBrightnessShare = 0.6;

struct CellStatistics {
  CellMap mean;
  CellMap darkest;
  CellMap range;
};

TAVIP_HOT_LOOP void TotalColumns(std::array<const std::uint8_t*, kCell> rows, std::size_t width,
                                 std::uint16_t* __restrict sum, std::uint8_t* __restrict low,
                                 std::uint8_t* __restrict high) {
  for (std::size_t x = 0; x < width; ++x) {
    const std::uint8_t a = rows[0][x], b = rows[1][x], c = rows[2][x], d = rows[3][x];
    sum[x] = a + b + c + d;
    low[x] = std::min(std::min(a, b), std::min(c, d));
    high[x] = std::max(std::max(a, b), std::max(c, d));
  }
}

TAVIP_HOT_LOOP void TotalCells(const std::uint16_t* sum, const std::uint8_t* low,
                               const std::uint8_t* high, std::size_t cells,
                               std::uint8_t* __restrict mean, std::uint8_t* __restrict darkest,
                               std::uint8_t* __restrict range) {
  for (std::size_t i = 0; i < cells; ++i, sum += kCell, low += kCell, high += kCell) {
    mean[i] = static_cast<std::uint8_t>((sum[0] + sum[1] + sum[2] + sum[3]) / (kCell * kCell));
    darkest[i] = std::min(std::min(low[0], low[1]), std::min(low[2], low[3]));
    range[i] = std::max(std::max(high[0], high[1]), std::max(high[2], high[3])) - darkest[i];
  }
}

// Cells that reach beyond the page repeat its last row and column.
CellStatistics MeasureCells(const Raster& grey) {
  CellMap blank{(grey.width + kCell - 1) / kCell, (grey.height + kCell - 1) / kCell};
  blank.levels.resize(static_cast<std::size_t>(blank.columns) * blank.rows);
  CellStatistics cells{blank, blank, blank};

  const std::size_t paddedWidth = static_cast<std::size_t>(blank.columns) * kCell;
  std::vector<std::uint16_t> sum(paddedWidth);
  std::vector<std::uint8_t> low(paddedWidth);
  std::vector<std::uint8_t> high(paddedWidth);
  const auto pad = [&](auto& totals) {
    std::fill(totals.begin() + grey.width, totals.end(), totals[grey.width - 1]);
  };
  for (int y = 0; y < blank.rows; ++y) {
    std::array<const std::uint8_t*, kCell> rows;
    for (int i = 0; i < kCell; ++i) rows[i] = grey.Row(std::min(y * kCell + i, grey.height - 1));
    TotalColumns(rows, grey.width, sum.data(), low.data(), high.data());
    pad(sum);
    pad(low);
    pad(high);
    TotalCells(sum.data(), low.data(), high.data(), blank.columns, cells.mean.Row(y),
               cells.darkest.Row(y), cells.range.Row(y));
  }
  return cells;
}

enum class Keep { kDarkest, kLightest };

TAVIP_HOT_LOOP void Merge(Keep keep, const std::uint8_t* __restrict from, std::size_t count,
                          std::uint8_t* __restrict into) {
  if (keep == Keep::kDarkest) {
    for (std::size_t i = 0; i < count; ++i) into[i] = std::min(into[i], from[i]);
  } else {
    for (std::size_t i = 0; i < count; ++i) into[i] = std::max(into[i], from[i]);
  }
}

// Each cell takes the extreme of the square around it.
CellMap Spread(const CellMap& map, int radius, Keep keep) {
  CellMap result = map;
  std::vector<std::uint8_t> column(map.columns);
  for (int y = 0; y < map.rows; ++y) {
    std::uint8_t* const row = result.Row(y);
    const int last = std::min(y + radius, map.rows - 1);
    for (int near = std::max(y - radius, 0); near <= last; ++near) {
      Merge(keep, map.Row(near), map.columns, row);
    }
    std::copy_n(row, map.columns, column.data());
    for (int shift = 1; shift <= radius && shift < map.columns; ++shift) {
      Merge(keep, column.data() + shift, map.columns - shift, row);
      Merge(keep, column.data(), map.columns - shift, row + shift);
    }
  }
  return result;
}

// The level that `share` of the cells do not exceed, from a sample of those whose paper is at least
// `leastPaper`; 0 without any.
int Quantile(const CellMap& map, double share, const CellMap& paper, int leastPaper = 0) {
  constexpr std::size_t kStep = 7;
  std::array<std::size_t, 256> histogram{};
  std::size_t total = 0;
  for (std::size_t i = 0; i < map.levels.size(); i += kStep) {
    if (paper.levels[i] < leastPaper) continue;
    ++histogram[map.levels[i]];
    ++total;
  }
  int level = 0;
  for (std::size_t seen = histogram[0]; seen < share * total;) seen += histogram[++level];
  return level;
}

// Below this level there is no paper, however wide the area.
int BlackLevel(const CellMap& paper) {
  const auto shareOf = [&](double quantile) {
    return static_cast<int>(kBlackShare * Quantile(paper, quantile, paper));
  };
  return std::max(
      {kBlackLevel, shareOf(kPaperQuantile), std::min(shareOf(kLightestQuantile), kDarkestPaper)});
}

int PaperRadius(const Raster& page) {
  const int dpi =
      std::max(WholeDpiOrDefault(page.xResolution), WholeDpiOrDefault(page.yResolution));
  return std::clamp(kPaperRadius * dpi / kDefaultDpi, kPaperRadius, kMaxPaperRadius);
}

// What follows from the level of the paper in a cell.
struct PaperRule {
  int leastDrop = 0;
  int brightnessShift = 0;
};

std::array<PaperRule, 256> PaperRules(const BinarizeSettings& settings, int grain) {
  const double contrast = std::clamp(settings.contrast, 0, 255) / 255.0;
  const double share = std::lerp(kDullestShare, kKeenestShare, contrast) *
                       (settings.mode == 0 ? kBlindDepthFactor : 1);
  const double shift = kBrightnessShare * (GlobalThreshold(settings.brightness) - kMidGrey) / 255;
  std::array<PaperRule, 256> rules;
  for (int paper = 0; paper < 256; ++paper) {
    const double grainDrop = std::min(kGrainFactor * grain, kMaxGrainShare * paper);
    rules[paper] = {static_cast<int>(std::max(share * paper, grainDrop)),
                    static_cast<int>(shift * paper)};
  }
  return rules;
}

}  // namespace

int GlobalThreshold(int brightness) {
  // The bright end still leaves the dark grey of a scanner's backing black. The dark end rises
  // quickly to just under the level of paper, where it finds the faintest print.
  struct Knot {
    int brightness;
    int level;
  };
  constexpr std::array<Knot, 4> kCurve{{{0, 255}, {64, 206}, {kNeutralTone, kMidGrey}, {255, 44}}};
  brightness = std::clamp(brightness, 0, 255);
  std::size_t upper = 1;
  while (brightness > kCurve[upper].brightness) ++upper;
  const Knot from = kCurve[upper - 1];
  const Knot to = kCurve[upper];
  return from.level + (to.level - from.level) * (brightness - from.brightness) /
                          (to.brightness - from.brightness);
}

CellMap LocalThresholds(const Raster& grey, const BinarizeSettings& settings) {
  const CellStatistics cells = MeasureCells(grey);
  const int radius = PaperRadius(grey);
  const CellMap paper = Spread(Spread(cells.mean, radius, Keep::kLightest), radius, Keep::kDarkest);
  const CellMap ink =
      settings.mode == 0 ? paper : Spread(cells.darkest, kInkRadius, Keep::kDarkest);

  const int black = BlackLevel(paper);
  // Black overscan is smooth, and would hide the grain of the sheet that lies on it.
  const auto rules = PaperRules(settings, Quantile(cells.range, kGrainQuantile, paper, black));
  const int lowest = black * GlobalThreshold(settings.brightness) / kMidGrey;

  CellMap thresholds = paper;
  std::transform(paper.levels.begin(), paper.levels.end(), ink.levels.begin(),
                 thresholds.levels.begin(), [&](int paperLevel, int inkLevel) {
                   const PaperRule rule = rules[paperLevel];
                   const int edgeDrop = (paperLevel - inkLevel) * kEdgeDepth / 256;
                   const int drop = std::max(rule.leastDrop, edgeDrop);
                   const int level = paperLevel - drop + rule.brightnessShift;
                   return static_cast<std::uint8_t>(std::clamp(level, lowest, 255));
                 });
  return thresholds;
}

}  // namespace Tavrenna
