// The kit's entries for scaling, described in scale.h and display_bitmaps.h.
#pragma once

#include <cstdint>

#include <tavip/kit/cleanup/display_bitmaps.h>
#include <tavip/kit/cleanup/scale.h>

namespace Ostrem {

inline ZrmResult ZRM_ScaleImageToImage(int image, Percent xPercent, Percent yPercent,
                                       const tag_SCALE* scale) {
  return ScaleImage(image, xPercent, yPercent, scale);
}

// ImageToScale for a status that is only a result: it always makes a DIB.
inline Tavrenna::GlobalHandle ZRM_ImageToScale(int image, Percent xPercent, Percent yPercent,
                                               const tag_SCALE* scale, std::uint16_t* status) {
  if (status) *status = 0;
  return ImageToScale(image, xPercent, yPercent, scale, status);
}

}  // namespace Ostrem
