// The kit's entries for image files. NewImageFromFile and ImageToFile, with the result codes of
// all of them, are described in image_files.h.
#pragma once

#include <tavip/kit/core/image_info.h>
#include <tavip/kit/formats/image_files.h>

namespace Ostrem {

// A new image with a whole page of the file, counted from 0.
ZrmResult ZRM_LoadImageFile(const char* fileName, int pageIndex);

// Describes a page without loading it. For kCountPages it returns the number of pages, which stops
// at kMostPagesCounted (1,000): a longer file counts as 1,000, and its later pages still load.
ZrmResult ZRM_GetFileImageInfo(const char* fileName, int pageIndex, tag_IMAGE* info);

// Adds an image or ROI as the last page of a TIFF file, which is made if nothing has the name.
// Processes and threads may append to and load from one file at once: see docs/kit.md.
ZrmResult ZRM_AppendImageToFile(int image, const char* fileName, int format);

}  // namespace Ostrem
