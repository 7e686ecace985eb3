// Kit images as packed DIBs of one bit a pixel, and back.
#pragma once

#include <cstdint>
#include <span>

#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>
#include <tavip/platform/system/global_memory.h>

namespace Ostrem {

// A marked DIB states a header size and a width that are both too large by this much. Only readers
// that know the marking, such as ours, can use it.
inline constexpr int kDibMark = 100;

// Whether DIBs are exported marked from now on.
void SetDibMarking(bool marked);

// A new block, which the caller frees; or 0. `status`, which may be null, gets 0 or the error.
Tavrenna::GlobalHandle ExportDibCore(ImageHandle image, ZrmResult* status);

// A new image from a bottom-up DIB, marked or not and with either palette order. kErrNotBitonal
// for another depth; kErrBadArgument when the header does not fit the bytes.
ZrmResult ImportDibCore(std::span<const std::uint8_t> dib);

// Directions of CopyRowsOut.
inline constexpr int kRowsTopDown = 1;
inline constexpr int kRowsBottomUp = -1;

// Copy all rows of an image to or from rows of `rowLength` bytes; CopyRowsIn reads them bottom-up
// and whitens the padding. kErrBadArgument when `rows` cannot hold the image.
ZrmResult CopyRowsOut(std::span<std::uint8_t> rows, std::size_t rowLength, ImageHandle image,
                      int direction);
ZrmResult CopyRowsIn(std::span<const std::uint8_t> rows, std::size_t rowLength, ImageHandle image);

}  // namespace Ostrem
