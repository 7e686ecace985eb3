// The blocks in which border removal and punch-hole removal tell their caller what they found.
#pragma once

#include <cstdint>
#include <vector>

#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

struct tag_BORDERSIDE {
  tag_RECT strip;  // where the border was looked for
  bool found = false;
  // A value for each row (left, right) or column (top, bottom) of the page. Left and top: the
  // index of the last border pixel. Right and bottom: the number of border pixels.
  std::vector<std::int16_t> profile;
  std::int16_t width = 0;  // the least of the smoothed profile; -1 when memory ran out
};

// Edge(borders, side) picks a side.
struct tag_BORDERS {
  tag_BORDERSIDE left;
  tag_BORDERSIDE top;
  tag_BORDERSIDE right;
  tag_BORDERSIDE bottom;
};

struct tag_HOLELIST {
  std::vector<tag_RECT> holes;
};

// The New functions give an empty block, or null when there is not enough memory, to be released
// with the matching Free. All four accept null and return 0.
ZrmResult NewBorders(tag_BORDERS** borders);
ZrmResult FreeBorders(tag_BORDERS* borders);
ZrmResult NewHoleList(tag_HOLELIST** list);
ZrmResult FreeHoleList(tag_HOLELIST* list);

}  // namespace Ostrem
