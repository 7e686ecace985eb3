// The three fax codings, a strip at a time: Modified Huffman (every row starts on a byte), T.4
// one-dimensional (rows are set off by EOL codes) and T.6 (every row is coded against the last).
#pragma once

#include <cstdint>
#include <span>

#include <tavip/kit/formats/codec_context.h>

namespace Ostrem {

// The decoders hand the strip's rows to the sink until it has all it wants, and leave the stream's
// bytes unchanged. They return 0, kErrBadData or kErrNoMemory.

// Modified Huffman or T.4, as the context's coding says. Data that end early are an error.
ZrmResult DecodeMhStrip(const tag_CODECCTX& context, const Strip& strip, tag_ROWSINK& sink);

// Data that end early are no error, and the missing rows stay white; a row whose codes are cut
// off is one of them. Only a strip that claims more bytes than the file holds, or does not say how
// long it is, gives kErrBadData when its data run out: the file may have been cut.
ZrmResult DecodeT6Strip(const tag_CODECCTX& context, const Strip& strip, tag_ROWSINK& sink);

// The encoders write a strip of `image` at the stream's cursor. They return the number of bytes
// written, kErrStreamWrite or kErrNoMemory.
ZrmResult EncodeMhStrip(const tag_IMAGEREC& image, const tag_CODECCTX& context,
                        std::uint32_t strip);
ZrmResult EncodeT6Strip(const tag_IMAGEREC& image, const tag_CODECCTX& context,
                        std::uint32_t strip);

// Reverses the order of the bits in each byte.
void ReverseBits(std::span<std::uint8_t> bytes);

}  // namespace Ostrem
