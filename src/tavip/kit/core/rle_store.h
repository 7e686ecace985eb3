// The compact, run-coded copy that an image can hold beside or instead of its pixels.
//
// It is one block of global memory: a tag_RLEBLOCK, a 32-bit offset for each row, a 32-bit length
// for each row, and the coded rows. A coded row is a series of code bytes, each with a count of up
// to 62 in its low six bits: 0x40 white bytes, 0x80 black bytes, 0xC0 literal bytes that follow.
// A damaged block decodes to wrong pixels, but never to an access outside a buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/result.h>
#include <tavip/platform/system/global_memory.h>

namespace Ostrem {

struct tag_RLEBLOCK {
  std::uint16_t stride = 0;
  std::uint16_t rows = 0;
};

// Builds the copy from the pixels, whose padding is whitened first. 1 or kErrNoMemory.
ZrmResult MakeRleBlock(tag_IMAGEREC& image);

// Decodes the copy into the pixel buffer. 1, or kErrBadArgument when either is missing.
ZrmResult ExpandRleBlock(tag_IMAGEREC& image);

void FreeRleBlock(tag_IMAGEREC& image);

// The most that a row of so many bytes can take when coded.
constexpr std::size_t MaxRleRowSize(std::size_t byteCount) {
  return byteCount + byteCount / 62 + 2;
}

// Codes `row` into `out`, which has room for MaxRleRowSize, and returns the end of the codes.
std::uint8_t* EncodeRleRow(std::uint8_t* out, std::span<const std::uint8_t> row);

// Stops at the end of `row` or of `coded`, whichever comes first. Returns 1.
int DecodeRleRow(std::span<std::uint8_t> row, std::span<const std::uint8_t> coded);

// Copies whole bytes of `rect`, which is first clipped to the block, to the byte of `target` that
// holds (dx, dy). 1, or kErrBadArgument for a bad block or when not one byte is to be copied.
ZrmResult CopyRleRect(tag_IMAGEREC& target, int dx, int dy, Tavrenna::GlobalHandle block,
                      tag_RECT& rect);

// A new block of global memory with a copy of the bytes, or 0.
Tavrenna::GlobalHandle GlobalDup(const void* data, std::size_t size);

// Hands out the rows of an image whichever way it is held. It closes itself when it is destroyed.
struct tag_ROWREADER {
  tag_IMAGEREC image;
  std::optional<Tavrenna::LockedGlobal> block;  // only when rows have to be decoded
  std::vector<std::uint8_t> row;
};

// 0 for an image with pixels, 1 for one that is only run-coded, else kErrBadArgument.
ZrmResult OpenRowReader(const tag_IMAGEREC& image, tag_ROWREADER& reader);

// The row's `stride` bytes, good until the next call; null when there is no such row.
const std::uint8_t* GetReaderRow(tag_ROWREADER& reader, int y);

// 1 after a reader that decoded, else 0.
int CloseRowReader(tag_ROWREADER& reader);

}  // namespace Ostrem
