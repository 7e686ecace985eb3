// Exchanging images with the caller as coded data in memory, through 32 numbered slots.
//
// The data are the bare strip of all rows, without a file header: uncompressed rows of
// (width + 7) / 8 bytes, or one of the fax codings.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_info.h>
#include <tavip/kit/formats/file_format.h>

namespace Ostrem {

inline constexpr int kMemSlotCount = 32;

struct tag_MEMIMAGEINFO {
  tag_IMAGE image{};  // its format code, one of the four TIFF codes, is the coding of the data
  std::int32_t dataSize = 0;
  std::uint16_t fillOrder = 0;    // kFirstPixelHigh or kFirstPixelLow
  std::uint16_t photometric = 0;  // kWhiteIsZero or kBlackIsZero
};

// What ImageMemOp does, and what it takes as (target, offset, count, pointer).
enum MemOperation : int {
  // (-, the address of a tag_RECT to keep or 0, -, tag_MEMIMAGEINFO) -> a slot of dataSize zeros.
  kMemCreate = 1,
  kMemWrite = 2,   // (slot, offset, count, source) -> 0
  kMemDecode = 3,  // (slot) -> a new image; the slot is freed whatever the outcome
  // (image, format code, -, tag_MEMIMAGEINFO) -> a slot with the coded image. Fills the info's
  // dataSize, fillOrder and photometric.
  kMemEncode = 4,
  kMemRead = 5,            // (slot, offset, count, destination) -> 0
  kMemFreeAndGetSize = 6,  // (slot) -> the size of its data
  kMemDiscard = 7,         // (slot) -> 0; frees a created slot without decoding it
  kMemFree = 8,            // (slot) -> 0
  kMemScale = 9,           // (slot, x percent, y percent, tag_SCALE or null) -> 0; for the decode
};

// The info, rectangle and scale settings are not copied: they must live until the slot is decoded.
// Fails with kErrNoMemory (also when no slot is free), kErrBadArgument, kErrBadHandle or
// kErrBadData. An unknown operation does nothing and returns 0.
ZrmResult ImageMemOp(int target, int operation, std::intptr_t offset = 0, int count = 0,
                     void* pointer = nullptr);

// A record without pixels for the image that `info` describes. Returns 0, or kErrBadArgument for
// null or a width or height below 1.
ZrmResult ImageInfoToRecord(const tag_IMAGE* info, tag_IMAGEREC& record);

}  // namespace Ostrem
