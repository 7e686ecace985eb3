// A threshold for every part of a page, which follows the brightness of its paper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <tavip/platform/page/binarize.h>

namespace Tavrenna {

// One level for each square cell of a page.
struct CellMap {
  static constexpr int kCellSize = 4;

  int columns = 0;
  int rows = 0;
  std::vector<std::uint8_t> levels;

  std::uint8_t* Row(int y) { return &levels[static_cast<std::size_t>(y) * columns]; }
  const std::uint8_t* Row(int y) const { return &levels[static_cast<std::size_t>(y) * columns]; }
};

// The lowest level that is white when one level divides a whole page.
int GlobalThreshold(int brightness);

// The lowest level that is white in each cell of a page in the format kGreyPage.
CellMap LocalThresholds(const Raster& grey, const BinarizeSettings& settings);

}  // namespace Tavrenna
