// Reading an image file of any format that is held in memory.
#pragma once

#include <string_view>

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

}  // namespace Ostrem
