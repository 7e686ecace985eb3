/*
 * Keeps blocks of coded image data in one static table of slots and turns them into images and
 * back. A block starts as zeros for the caller to fill, or as the coded form of an existing image.
 * ImageMemOp sorts the operations: the two that make a slot are handled first, and the others look
 * theirs up by number. Decoding takes the slot out of the table and sends its bytes, as one strip,
 * through a row sink that applies the slot's rectangle and scale.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <tavip/kit/core/entry.h>
#include <tavip/kit/formats/memory_images.h>
#include <tavip/kit/formats/strips.h>
#include <tavip/platform/runtime/immortal.h>

namespace Ostrem {
namespace {

struct MemSlot {
  tag_MEMSTREAM data;
  // Borrowed from the caller. Decode reads the fields through it, so their values at that moment
  // count, not those at kMemCreate.
  const tag_MEMIMAGEINFO* info = nullptr;
  LoadOptions options;
};

using MemSlots = std::array<std::optional<MemSlot>, kMemSlotCount>;

MemSlots& TheSlots() {
  static Tavrenna::Immortal<MemSlots> slots;
  return *slots;
}

// Returns the number of the first free slot, which now holds `slot`.
ZrmResult TakeMemSlot(MemSlot slot) {
  MemSlots& slots = TheSlots();
  const auto free = std::ranges::find_if(slots, [](const auto& each) { return !each; });
  if (free == slots.end()) return kErrNoMemory;
  *free = std::move(slot);
  return int(free - slots.begin()) + 1;
}

ZrmResult Create(const tag_MEMIMAGEINFO* info, const tag_RECT* region) {
  if (!info || info->dataSize < 0) return kErrBadArgument;
  MemSlot slot{.info = info, .options = {.region = region}};
  StreamSetSize(slot.data, info->dataSize);
  return TakeMemSlot(std::move(slot));
}

ZrmResult Encode(int image, std::intptr_t format, tag_MEMIMAGEINFO* info) {
  const tag_IMAGEREC* record = PreparedRecord(image);
  if (!record) return kErrBadHandle;
  const int coding = int(format);
  // The comparison with `format` catches a 64-bit value that narrowing to int has changed:
  // 0x100000001 would otherwise pass as 1.
  if (!info || coding != format || !IsTiffFormat(coding)) return kErrBadArgument;

  MemSlot slot{.info = info};
  if (const ZrmResult result = NewImageStream(*record, slot.data); result < 0) return result;
  const int size = WriteWholeStrip(*record, slot.data, coding);
  if (size < 0) return size;

  // Filled only once the coding has succeeded. The info's image part is left alone, so to decode
  // this slot the caller must have described the page and coding there.
  info->dataSize = size;
  info->fillOrder = kFirstPixelHigh;
  info->photometric = PhotometricWritten(coding);
  return TakeMemSlot(std::move(slot));
}

ZrmResult Decode(MemSlot slot) {
  const tag_MEMIMAGEINFO& info = *slot.info;
  tag_CODECCTX context{.stream = slot.data,
                       .coding = info.image.formatCode,
                       .whiteIsZero = info.photometric == kWhiteIsZero,
                       .bitOrderReversed = info.fillOrder == kFirstPixelLow};
  // Either flag is also false for an unknown value, so the opposite value has to be checked for
  // here.
  if (ImageInfoToRecord(&info.image, context.page) < 0 || !IsTiffFormat(context.coding) ||
      (!context.bitOrderReversed && info.fillOrder != kFirstPixelHigh) ||
      (!context.whiteIsZero && info.photometric != kBlackIsZero)) {
    return kErrBadArgument;
  }
  const Strip strip{.byteCount = std::uint32_t(slot.data.bytes.size())};
  return LoadThroughSink(context.page, slot.options, ImageName(context.page.name),
                         [&](tag_ROWSINK& sink) {
                           return ReadStrips(context, {&strip, 1}, sink);
                         });
}

ZrmResult Transfer(tag_MEMSTREAM& data, int operation, std::intptr_t offset, int count,
                   void* buffer) {
  // The seek comes first because the remaining bytes are counted from the cursor. A transfer never
  // enlarges a slot: with 100 bytes and offset 90, a count of 10 fits and 11 is refused.
  if (count < 0 || (count > 0 && !buffer) || !StreamSeek(data, offset) ||
      StreamRemaining(data) < std::size_t(count)) {
    return kErrBadArgument;
  }
  const std::span bytes(static_cast<std::uint8_t*>(buffer), count);
  if (operation == kMemWrite) return StreamWrite(data, bytes) ? kOk : kErrStreamWrite;
  StreamRead(data, bytes);
  return kOk;
}

// A percentage that its type cannot hold becomes 0, which a scaled decode refuses.
Percent ToPercent(std::intptr_t value) {
  return std::in_range<Percent>(value) ? Percent(value) : 0;
}

ZrmResult OperateOnSlot(std::optional<MemSlot>& slot, int operation, std::intptr_t offset,
                        int count, void* pointer) {
  switch (operation) {
    case kMemWrite:
    case kMemRead:
      return slot ? Transfer(slot->data, operation, offset, count, pointer) : kErrBadArgument;
    case kMemDecode:
      // The exchange empties the slot before decoding begins, so a failed decode frees it too.
      return slot ? Decode(*std::exchange(slot, std::nullopt)) : kErrBadArgument;
    // Here `offset` and `count` carry the percentages. A null pointer turns scaling off, and an
    // empty slot is no error.
    case kMemScale:
      if (slot) {
        slot->options.xPercent = ToPercent(offset);
        slot->options.yPercent = ToPercent(count);
        slot->options.scale = static_cast<const tag_SCALE*>(pointer);
      }
      return kOk;
    // The three freeing operations end here. The size must be taken before the reset destroys the
    // data.
    default: {
      const int size = slot ? int(slot->data.bytes.size()) : 0;
      slot.reset();
      return operation == kMemFreeAndGetSize ? size : 0;
    }
  }
}

}  // namespace

ZrmResult ImageMemOp(int target, int operation, std::intptr_t offset, int count, void* pointer) {
  return Traced(2, "ImageMemOp", [&]() {
    if (operation < kMemCreate || operation > kMemScale) return kOk;
    if (operation == kMemCreate) {
      return Create(static_cast<const tag_MEMIMAGEINFO*>(pointer),
                    reinterpret_cast<const tag_RECT*>(offset));
    }
    if (operation == kMemEncode) {
      return Encode(target, offset, static_cast<tag_MEMIMAGEINFO*>(pointer));
    }
    // Checked only now because kMemCreate ignores `target` and kMemEncode takes it as an image.
    // Numbers 1 to 32 become indices 0 to 31.
    if (target < 1 || target > kMemSlotCount) return kErrBadArgument;
    return OperateOnSlot(TheSlots()[target - 1], operation, offset, count, pointer);
  });
}

ZrmResult ImageInfoToRecord(const tag_IMAGE* info, tag_IMAGEREC& record) {
  if (!info || info->width < 1 || info->height < 1) return kErrBadArgument;
  record = RecordOfInfo(*info);
  return kOk;
}

}  // namespace Ostrem
