// Images to and from packed DIBs, device bitmaps and the clipboard.
// Exports take image and ROI handles; an import makes a new image and returns its handle.
#pragma once

#include <cstdint>

#include <tavip/kit/core/dib_exchange.h>
#include <tavip/kit/core/result.h>
#include <tavip/platform/system/device_bitmap.h>
#include <tavip/platform/system/global_memory.h>

namespace Ostrem {

// The caller releases the result with GlobalFree or DeleteBitmap. On failure it is 0. `status`,
// which may be null, gets 0 or the low 16 bits of the error code.
Tavrenna::GlobalHandle ZRM_ExportDib(int handle, std::uint16_t* status);
Tavrenna::BitmapHandle ZRM_ExportBitmap(int handle, std::uint16_t* status);

// See ImportDibCore.
ZrmResult ZRM_ImportDib(Tavrenna::GlobalHandle dib);

// A bitmap in colour or grey is reduced to black and white, and widened with white to a multiple
// of 32 pixels.
ZrmResult ZRM_ImportBitmap(Tavrenna::BitmapHandle bitmap);

// 1 or 0.
int ZRM_IsMonoBitmap(Tavrenna::BitmapHandle bitmap);

// Clipboard formats; 0 stands for the first two.
inline constexpr int kClipboardBitmap = 1;
inline constexpr int kClipboardDib = 2;
inline constexpr int kClipboardMarked = 16;  // see kDibMark; holds until the next clipboard export

// Replaces what the clipboard holds, and returns the handle of the DIB, which the clipboard owns.
// Without kClipboardDib there is no such handle: the result is kErrBadArgument even though a
// bitmap that was asked for has been placed.
ZrmResult ZRM_ImageToClipboard(int handle, int formats);

// Prefers the DIB. kErrClipboardEmpty when neither format is there, kErrNotBitonal when what is
// there has more than one bit a pixel.
ZrmResult ZRM_ImageFromClipboard(int formats);

}  // namespace Ostrem
