// Reconnecting the character strokes that an erased line has cut.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <tavip/kit/cleanup/lines/line_info.h>
#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/core/image_record.h>

namespace Ostrem {

// The rows of a page that hold the stroke ends around a line, as they were before the line was
// erased. May throw std::bad_alloc.
class RowsBeforeErasing {
 public:
  RowsBeforeErasing(const tag_IMAGEREC& page, std::span<const tag_STROKEEND> above,
                    std::span<const tag_STROKEEND> below);

  // False outside the rows and the page.
  bool IsBlack(int x, int y) const;

 private:
  int m_width = 0;
  int m_top = 0;
  int m_rows = 0;
  int m_stride = 0;
  std::vector<std::uint8_t> m_pixels;
};

// Once the line is erased, joins each end to those across the line that lie right opposite, and to
// the nearest that could be the same stroke. Ends are joined only across rows that the erased line
// covered under the join, or that were black under all of it, so that a join never reaches into
// the white between two lines. Tells whether it drew anything. May throw std::bad_alloc.
bool RepairCrossingStrokes(tag_IMAGEREC& page, const RowsBeforeErasing& before,
                           std::span<const tag_STROKEEND> above,
                           std::span<const tag_STROKEEND> below, const tag_LINEPARAMS& params);

}  // namespace Ostrem
