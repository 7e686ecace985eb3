// "pda", the kit's own one-page format: a header of decimal digits, the page's data cut into
// counted records, and a two-byte trailer. Sizes are stored in 1/1200 inch with one resolution.
#pragma once

#include <tavip/kit/formats/mem_stream.h>
#include <tavip/kit/formats/row_sink.h>

namespace Ostrem {

// Both return 0, kErrBadArgument (a page other than 0) or kErrBadData. ReadPda closes the gaps
// between the records in place, so a stream can be read only once.
ZrmResult GetPdaInfo(tag_MEMSTREAM& stream, int pageIndex, tag_IMAGEREC& page);
ZrmResult ReadPda(tag_MEMSTREAM& stream, int pageIndex, tag_ROWSINK& sink);

// `format` is a pda format code (else kErrBadData). The header can describe a vertical resolution
// of 13 to 1200 dpi and a page of about 83 inches each way; any other gives kErrBadArgument.
ZrmResult WritePda(const tag_IMAGEREC& image, tag_MEMSTREAM& stream, int format);

}  // namespace Ostrem
