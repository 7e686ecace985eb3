/*
 * Turns a raster into a one-bit page by a single threshold, by thresholds that vary over the page,
 * or by error diffusion. Binarize picks the way, and each way hands BinarizeRows a callback that
 * marks one row of grey levels in place. BinarizeRows reads the rows through an AreaReader and
 * packs the marks into the result. The local and dithering callbacks carry state from row to row,
 * so they depend on the rows coming in order from the top.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include <tavip/platform/page/area_reader.h>
#include <tavip/platform/page/binarize.h>
#include <tavip/platform/page/bit_rows.h>
#include <tavip/platform/page/page_operations.h>
#include <tavip/platform/page/threshold_map.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Tavrenna {
namespace {

using Row = std::vector<std::uint8_t>;

// A level equal to its threshold is white: at 128, level 127 gives 1 and level 128 gives 0.
TAVIP_HOT_LOOP void MarkBelow(const std::uint8_t* thresholds, std::size_t count,
                              std::uint8_t* levels) {
  for (std::size_t x = 0; x < count; ++x) levels[x] = levels[x] < thresholds[x];
}

// Calls mark(y, row) from the top down to replace each grey level by 1 for black or 0 for white.
template <typename Mark>
TavmPagePtr BinarizeRows(const Raster& source, Mark mark) {
  PageCanvas result(source, kBitonalPage, source.width, source.height);
  AreaReader reader(source, kGreyPage);
  Row row(source.width);
  for (int y = 0; y < source.height; ++y) {
    reader.ReadRow(0, y, source.width, row.data());
    mark(y, row);
    PackSamples(row.data(), row.size(), 1, result.Row(y));
  }
  return result.Finish();
}

TavmPagePtr ThresholdGlobally(const Raster& source, int brightness) {
  const Row thresholds(source.width, static_cast<std::uint8_t>(GlobalThreshold(brightness)));
  return BinarizeRows(source,
                      [&](int, Row& row) { MarkBelow(thresholds.data(), row.size(), row.data()); });
}

TavmPagePtr ThresholdLocally(const Raster& source, const BinarizeSettings& settings) {
  if (source.format != kGreyPage) {
    // The converted page is a temporary that lives until the inner call returns. That call finds
    // kGreyPage, so it goes no deeper.
    return ThresholdLocally(ViewPage(ConvertPage(source, kGreyPage).get()), settings);
  }
  constexpr std::size_t kCell = CellMap::kCellSize;
  const CellMap map = LocalThresholds(source, settings);
  Row thresholds(map.columns * kCell);
  return BinarizeRows(source, [&](int y, Row& row) {
    // The thresholds of a band of cells are spread out once, at its first row, and reused for the
    // rows below it.
    if (y % kCell == 0) {
      const std::uint8_t* const cells = map.Row(y / kCell);
      for (int i = 0; i < map.columns; ++i) std::fill_n(&thresholds[i * kCell], kCell, cells[i]);
    }
    MarkBelow(thresholds.data(), row.size(), row.data());
  });
}

// Floyd and Steinberg's error diffusion. Errors are kept in sixteenths, and entry x + 1 of an error
// row belongs to column x.
TavmPagePtr Dither(const Raster& source, const BinarizeSettings& settings) {
  const ToneTable tones = ToneCurve(settings.brightness, settings.contrast);
  std::vector<int> errors(source.width + 2);
  std::vector<int> errorsBelow(errors.size());
  return BinarizeRows(source, [&](int, Row& row) {
    int error = 0;
    for (std::size_t x = 0; x < row.size(); ++x) {
      // With no error from above, a tone of 100 becomes black and leaves error 100. A right
      // neighbour of the same tone then wants 100 + 700 / 16 = 143, becomes white and leaves 143 -
      // 255 = -112.
      const int wanted = tones[row[x]] + (errors[x + 1] + 7 * error) / 16;
      const bool black = wanted < 128;
      error = black ? wanted : wanted - 255;
      errorsBelow[x] += 3 * error;
      errorsBelow[x + 1] += 5 * error;
      errorsBelow[x + 2] += error;
      row[x] = black;
    }
    std::swap(errors, errorsBelow);
    std::fill(errorsBelow.begin(), errorsBelow.end(), 0);
  });
}

}  // namespace

TavmPagePtr Binarize(const Raster& source, const BinarizeSettings& settings) {
  if (source.format.IsBitonal()) return ConvertPage(source, kBitonalPage);
  if (settings.dither) return Dither(source, settings);
  return settings.FollowsPaper() ? ThresholdLocally(source, settings)
                                 : ThresholdGlobally(source, settings.brightness);
}

}  // namespace Tavrenna
