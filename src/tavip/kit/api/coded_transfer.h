// Handing an image to the caller as coded data, and taking one from it, a piece at a time. The
// data and their description are those of memory_images.h.
//
// A callback answers with the length it was given. Any other answer ends the transfer, whose
// result is then 0.
#pragma once

#include <tavip/kit/cleanup/scale_settings.h>
#include <tavip/kit/formats/memory_images.h>

namespace Ostrem {

using ExportProc = int (*)(int image, int offset, int length, const void* piece, void* user);
using ImportProc = int (*)(int offset, int length, void* piece, void* user);

// Codes a plain image in one of the four TIFF codings, fills `info`, and hands the data over in
// pieces of `pieceSize` bytes (0: in one piece). Returns 1.
ZrmResult ZRM_ExportToCallback(int image, tag_MEMIMAGEINFO* info, int format, int pieceSize,
                               ExportProc callback, void* user);

// Where imported data come from: a callback when there is a piece size, else the data themselves.
struct ImportSource {
  ImportSource(ImportProc callback) : callback(callback) {}
  ImportSource(const void* data) : data(data) {}

  ImportProc callback = nullptr;
  const void* data = nullptr;
};

// Returns the handle of a new image. Region and scaling are as for NewImageFromFile.
ZrmResult ZRM_ImportFromCallback(const tag_MEMIMAGEINFO* info, int pieceSize, ImportSource source,
                                 void* user, const tag_RECT* region, Percent xPercent,
                                 Percent yPercent, const tag_SCALE* scale);
ZrmResult ZRM_ImportFromCallbackSimple(const tag_MEMIMAGEINFO* info, int pieceSize,
                                       ImportSource source, void* user);

}  // namespace Ostrem
