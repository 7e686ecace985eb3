// Loading and saving image files: TIFF, BMP, PCX, DCX and pda, all of one bit per pixel.
//
// A file is recognised by its first bytes, never by its name. Besides the kit's general codes, the
// functions fail with kErrOpenFile, kErrUnknownFormat, kErrBadData, kErrNotBitonal and
// kErrCompression, and with kErrBadArgument for a null name.
#pragma once

#include <cstdint>
#include <string>

#include <tavip/kit/cleanup/scale_settings.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/formats/file_format.h>

namespace Ostrem {

inline constexpr int kCountPages = -1;
inline constexpr int kMostPagesCounted = 1000;

// Loads a page, counted from 0, and returns the handle of the new image. A page that the file does
// not have gives kErrNoSuchPage (TIFF, DCX) or kErrBadArgument (the one-page formats).
//
// With a `region` only that rectangle of the page is kept; with a `scale` the page is scaled by the
// percentages while it is read. kErrBadData if these leave no image to make.
ZrmResult NewImageFromFile(const char* fileName, int pageIndex, const tag_RECT* region,
                           Percent xPercent, Percent yPercent, const tag_SCALE* scale);

// Describes a page in a record without pixels and returns 0. For kCountPages it returns the number
// of pages, up to kMostPagesCounted (a longer file counts as that many), and describes the last;
// the count ends before the first page that the kit cannot describe, such as a colour page.
ZrmResult GetImageFileInfo(const char* fileName, int pageIndex, tag_IMAGEREC* record);

// Saves an image or ROI and returns 0. A failure (also kErrFileWrite) leaves an earlier file as it
// was. `format` is an ImageFileFormat; kFormatByExtension goes by the last three letters of the
// name. With `append` pointing at 1 the page is added to a TIFF file, which is made if nothing has
// the name (a symbolic link that leads nowhere gives kErrOpenFile). Appends take turns on the file
// with those of other threads and processes, and loads never see half of one.
ZrmResult ImageToFile(int image, const char* fileName, int format,
                      const std::uint16_t* append = nullptr);

// The format of a file: kFormatTiff for every TIFF and kFormatPda for every pda file.
ZrmResult DetectImageFileFormat(const std::string& path);

// The two ways of ImageToFile. Writing a file gives the image that file's name and format.
ZrmResult WriteImageFileByFormat(tag_IMAGEREC& image, const std::string& path, int format);
ZrmResult AppendPageToTiffFile(const tag_IMAGEREC& image, const std::string& path, int format);

}  // namespace Ostrem
