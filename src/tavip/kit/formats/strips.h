// Strips in any of the four codings: uncompressed or one of the fax codings.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include <tavip/kit/formats/codec_context.h>

namespace Ostrem {

// Puts the bytes of a strip that reading it looks at (StripBytesRead) into the context's stream,
// for a context whose stream holds one strip at a time. Returns 0, kErrBadData or kErrNoMemory.
using FetchStrip = std::function<ZrmResult(tag_CODECCTX& context, const Strip& strip)>;

// Reads the context's page from its strips, in the kit's polarity, each strip fetched first when
// `fetch` is given. Returns 0, kErrBadData or kErrNoMemory.
ZrmResult ReadStrips(tag_CODECCTX& context, std::span<const Strip> strips, tag_ROWSINK& sink,
                     const FetchStrip& fetch = nullptr);

// Writes all rows of `image` as one strip at the stream's cursor: fax data with white runs white,
// uncompressed data with white as 1. Returns the number of bytes, kErrStreamWrite or
// kErrNoMemory.
ZrmResult WriteWholeStrip(const tag_IMAGEREC& image, tag_MEMSTREAM& stream, int coding);

// Uncompressed rows of (width + 7) / 8 bytes; results as for the fax codings.
ZrmResult ReadRawStrip(const tag_CODECCTX& context, const Strip& strip, tag_ROWSINK& sink);
ZrmResult WriteRawRows(const tag_IMAGEREC& image, const tag_CODECCTX& context, std::uint32_t strip);

}  // namespace Ostrem
