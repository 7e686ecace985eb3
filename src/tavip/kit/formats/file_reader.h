// Reading an image file of any format that is held in memory.
#pragma once

#include <string>
#include <string_view>

#include <tavip/kit/formats/file_format.h>
#include <tavip/kit/formats/mem_stream.h>
#include <tavip/kit/formats/row_sink.h>

namespace Ostrem {

// The format that the first bytes show (kFormatTiff, kFormatPda, ...), or kErrUnknownFormat.
ZrmResult DetectStreamFormat(const tag_MEMSTREAM& stream);

// As GetImageFileInfo, but the record gets no name.
ZrmResult GetStreamInfo(tag_MEMSTREAM& stream, int pageIndex, tag_IMAGEREC& page);

// As NewImageFromFile. The stream's bytes may be rearranged.
ZrmResult NewImageFromStream(tag_MEMSTREAM& stream, int pageIndex, const LoadOptions& options,
                             std::string_view name);

// Whether pages of files of this format are read from disk by position, a page at a time, rather
// than from the whole file in memory: those of the formats that hold many pages.
constexpr bool IsReadByPage(int format) {
  return format == kFormatTiff || format == kFormatDcx;
}

// As GetStreamInfo and NewImageFromStream, for a file on disk of such a format. Returns what they
// would for the whole file, or kErrOpenFile.
ZrmResult GetPagedFileInfo(const std::string& path, int format, int pageIndex, tag_IMAGEREC& page);
ZrmResult NewImageFromPagedFile(const std::string& path, int format, int pageIndex,
                                const LoadOptions& options);

}  // namespace Ostrem
