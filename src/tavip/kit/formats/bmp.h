// Windows bitmap files of one bit per pixel.
#pragma once

#include <tavip/kit/formats/mem_stream.h>
#include <tavip/kit/formats/row_sink.h>

namespace Ostrem {

// Both return 0, kErrNotBitonal, kErrBadArgument (a width of 0) or kErrBadData.
ZrmResult GetBmpInfo(tag_MEMSTREAM& stream, tag_IMAGEREC& page);
ZrmResult ReadBmp(tag_MEMSTREAM& stream, tag_ROWSINK& sink);

// Returns 0 or kErrStreamWrite.
ZrmResult WriteBmp(const tag_IMAGEREC& image, tag_MEMSTREAM& stream);

}  // namespace Ostrem
