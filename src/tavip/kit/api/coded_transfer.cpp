/*
 * Moves coded image data between a memory slot and the caller. Export encodes the image into a
 * slot, then reads it piece by piece for the callback; import creates a slot, fills it from the
 * callback or one block of data, and decodes it into an image. ForEachPiece drives the piecewise
 * transfers: kTransferred means carry on, while kStopped or an error ends them. A scope guard
 * gives the slot up however the transfer ends.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include <tavip/kit/api/coded_transfer.h>
#include <tavip/kit/core/entry.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/platform/runtime/scope_exit.h>

namespace Ostrem {
namespace {

constexpr ZrmResult kStopped = 0;
constexpr ZrmResult kTransferred = 1;

// Calls `transfer(offset, length, buffer)` for each piece while it answers kTransferred.
template <typename Transfer>
ZrmResult ForEachPiece(int size, int pieceSize, Transfer transfer) {
  // One buffer serves all pieces, and the last may be shorter: size 10 with pieces of 4 gives
  // lengths 4, 4 and 2 at offsets 0, 4 and 8. A size of 0 succeeds without a call.
  std::vector<std::uint8_t> piece(pieceSize == 0 ? size : std::min(pieceSize, size));
  for (int offset = 0; offset < size;) {
    const int length = std::min(int(piece.size()), size - offset);
    const ZrmResult result = transfer(offset, length, piece.data());
    if (result != kTransferred) return result;
    offset += length;
  }
  return kTransferred;
}

// ImageMemOp has one pointer for all its operations; this is for those that only read through it.
ZrmResult MemOpReading(int slot, MemOperation operation, std::intptr_t offset, int count,
                       const void* pointer) {
  return ImageMemOp(slot, operation, offset, count, const_cast<void*>(pointer));
}

ZrmResult FillSlot(int slot, int size, int pieceSize, ImportSource source, void* user) {
  const auto write = [slot](int offset, int length, const void* bytes) {
    const ZrmResult result = MemOpReading(slot, kMemWrite, offset, length, bytes);
    // ForEachPiece goes on only for exactly kTransferred, so whatever else the write returns on
    // success is mapped to it.
    return result < 0 ? result : kTransferred;
  };
  if (pieceSize == 0) return write(0, size, source.data);
  if (pieceSize < 0 || !source.callback) return kErrBadArgument;
  return ForEachPiece(size, pieceSize, [&](int offset, int length, void* piece) {
    const bool delivered = source.callback(offset, length, piece, user) == length;
    return delivered ? write(offset, length, piece) : kStopped;
  });
}

}  // namespace

ZrmResult ZRM_ExportToCallback(int image, tag_MEMIMAGEINFO* info, int format, int pieceSize,
                               ExportProc callback, void* user) {
  if (!callback || pieceSize < 0) return kErrBadArgument;
  const ZrmResult slot = ImageMemOp(image, kMemEncode, format, 0, info);
  if (slot < 0) return slot;
  const Tavrenna::ScopeExit freeSlot([slot] { ImageMemOp(slot, kMemFree); });

  info->image = InfoOfRecord(*GetImageRecord(image));
  // Must follow the assignment above, which overwrites the whole description with that of the
  // image record.
  info->image.formatCode = std::uint16_t(format);
  return Guarded([&] {
    return ForEachPiece(info->dataSize, pieceSize, [&](int offset, int length, void* piece) {
      const ZrmResult result = ImageMemOp(slot, kMemRead, offset, length, piece);
      if (result < 0) return result;
      return callback(image, offset, length, piece, user) == length ? kTransferred : kStopped;
    });
  });
}

ZrmResult ZRM_ImportFromCallback(const tag_MEMIMAGEINFO* info, int pieceSize, ImportSource source,
                                 void* user, const tag_RECT* region, Percent xPercent,
                                 Percent yPercent, const tag_SCALE* scale) {
  // This operation takes the region's address through the integer offset parameter.
  const ZrmResult slot =
      MemOpReading(0, kMemCreate, reinterpret_cast<std::intptr_t>(region), 0, info);
  if (slot < 0) return slot;
  const Tavrenna::ScopeExit discardSlot([slot] { ImageMemOp(slot, kMemDiscard); });

  MemOpReading(slot, kMemScale, xPercent, yPercent, scale);
  const ZrmResult filled =
      Guarded([&] { return FillSlot(slot, info->dataSize, pieceSize, source, user); });
  // Decoding needs the complete data, so a stop or an error is passed on instead. The return value
  // is worked out before discardSlot runs, so the slot still exists while it is decoded.
  return filled == kTransferred ? ImageMemOp(slot, kMemDecode) : filled;
}

ZrmResult ZRM_ImportFromCallbackSimple(const tag_MEMIMAGEINFO* info, int pieceSize,
                                       ImportSource source, void* user) {
  return ZRM_ImportFromCallback(info, pieceSize, source, user, nullptr, kFullSize, kFullSize,
                                nullptr);
}

}  // namespace Ostrem
