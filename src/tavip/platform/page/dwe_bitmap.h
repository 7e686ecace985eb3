// What the functions of dwe.h share. Private to this folder.
#pragma once

#include <algorithm>
#include <cstdlib>

#include <tavip/platform/page/raster.h>

namespace Tavrenna {

// Throws PageException when the arguments describe no bitmap.
inline Raster CheckedBitmap(const std::uint8_t* bits, int stride, int width, int height,
                            PageFormat format) {
  if (std::min(width, height) <= 0 || std::max(width, height) > kMaxPageSide) {
    throw PageException(kTavmErrBadSize);
  }
  const auto rowSpan = static_cast<std::size_t>(std::abs(std::int64_t{stride}));
  if (!bits || rowSpan < format.RowBytes(width)) throw PageException(ERR_BAD_ARGUMENT);
  return {.format = format, .width = width, .height = height, .pixels = bits, .stride = stride};
}

}  // namespace Tavrenna
