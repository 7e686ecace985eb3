// A row as one byte a pixel, 1 for black. The mask is cleared first and takes as much of the row as
// it has room for; a row outside the image is white.
#pragma once

#include <cstdint>
#include <span>

#include <tavip/kit/core/image_record.h>

namespace Ostrem {

// Returns the number of black pixels.
int RowToByteMask(const tag_IMAGEREC& image, int y, std::span<std::uint8_t> mask);

// Returns 1 when there are any, else 0.
int RowRunsToByteMask(const tag_IMAGEREC& image, int y, std::span<std::uint8_t> mask);

}  // namespace Ostrem
