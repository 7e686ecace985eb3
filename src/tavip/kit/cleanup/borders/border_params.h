// The settings of one call of border removal. Lengths are in pixels.
#pragma once

#include <cstdint>

#include <tavip/kit/core/rect.h>

namespace Ostrem {

struct tag_BORDERPARAMS {
  std::int16_t runThreshold = 30;     // black runs along a border are longer than this on average
  std::int16_t edgeReach = 16;        // a border begins this near to the page's edge
  std::int16_t stripStartDepth = 10;  // the strip of a side without a border
  std::int16_t profileReach = 5;      // a border is followed less than this past its strip
  std::int16_t speckLength = 5;       // the largest speck in a strip: along the edge ...
  std::int16_t speckBreadth = 5;      // ... across it ...
  std::int16_t speckArea = 150;       // ... and its black pixels
  std::int16_t speckDistance = 0;
  // A generous strip reaches past the border, to take in a ragged or slanting edge; a tight one
  // ends just inside it.
  bool generous = true;
  bool removePeaks = false;  // leave the border where its depth leaps up and down again
  tag_RECT maxDepth;         // for each side; 0 or too much means half the page
  bool invertCheck = false;  // leave a page alone that is mostly black
};

}  // namespace Ostrem
