/*
 * Codes image rows as runs of white, black and literal bytes, and decodes them again. MakeRleBlock
 * builds header, tables and rows in a draft of the largest possible size, then keeps a global
 * block of just the used size in image.runCoded until FreeRleBlock. ExpandRleBlock, CopyRleRect
 * and the row reader all decode through DecodeBlockRow, which checks table entries against the
 * size of the block. A reader has to be opened before rows are asked of it.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/entry.h>
#include <tavip/kit/core/memory.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/rle_store.h>

namespace Ostrem {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t kWhiteItem = 0x40;
constexpr std::uint8_t kBlackItem = 0x80;
constexpr std::uint8_t kLiteralItem = 0xC0;
constexpr std::uint8_t kKindBits = 0xC0;
// The largest even count that six bits can hold. Being even, it lets a full item end between two
// words.
constexpr std::size_t kMaxItemBytes = 62;

// Where the tables keep the offset of row `index`; its length is at `index` + the number of rows.
constexpr std::size_t TableEntryAt(std::size_t index) {
  // The header takes 4 bytes. With 10 rows, the offset of row 3 is at 4 + 3 * 4 = 16, its length
  // at 4 + 13 * 4 = 56, and the first coded row at 4 + 20 * 4 = 84.
  return sizeof(tag_RLEBLOCK) + index * sizeof(std::uint32_t);
}

// Zero when the value does not lie inside the block.
template <typename Value>
Value ValueAt(Bytes block, std::size_t offset) {
  Value value{};
  if (offset + sizeof value <= block.size()) std::memcpy(&value, &block[offset], sizeof value);
  return value;
}

// What the block does not supply is white.
void DecodeBlockRow(Bytes block, int y, std::span<std::uint8_t> row) {
  std::fill(row.begin(), row.end(), kWhiteByte);
  const int rows = ValueAt<tag_RLEBLOCK>(block, 0).rows;
  // Only the upper end is tested; callers must not pass a negative `y`.
  if (y >= rows) return;
  const std::size_t offset = ValueAt<std::uint32_t>(block, TableEntryAt(y));
  const std::size_t length = ValueAt<std::uint32_t>(block, TableEntryAt(rows + y));
  if (offset + length <= block.size()) DecodeRleRow(row, block.subspan(offset, length));
}

// The kind of item that the 16-bit word at `index` belongs in. An odd byte at the end is a word.
std::uint8_t KindOfWord(Bytes row, std::size_t index) {
  const std::uint8_t first = row[index];
  // For an odd last byte the index is held at the end, so the byte is compared with itself. Equal
  // bytes that are neither white nor black are literal too.
  if (first != row[std::min(index + 1, row.size() - 1)]) return kLiteralItem;
  if (first == kWhiteByte) return kWhiteItem;
  return first == kBlackByte ? kBlackItem : kLiteralItem;
}

}  // namespace

std::uint8_t* EncodeRleRow(std::uint8_t* out, Bytes row) {
  while (!row.empty()) {
    const std::uint8_t kind = KindOfWord(row, 0);
    const std::size_t most = std::min(row.size(), kMaxItemBytes);
    // Items grow by whole words, and the cut to `most` below takes care of an odd end. Five white
    // bytes raise the count from 2 to 4 to 6, which is cut to 5 and coded as 0x45.
    std::size_t count = 2;
    while (count < most && KindOfWord(row, count) == kind) count += 2;
    count = std::min(count, most);

    *out++ = static_cast<std::uint8_t>(kind | count);
    // A literal item costs one byte more than it holds, but unless it is full or last, a run item
    // follows it. That keeps the row within MaxRleRowSize.
    if (kind == kLiteralItem) out = std::copy_n(row.begin(), count, out);
    row = row.subspan(count);
  }
  return out;
}

int DecodeRleRow(std::span<std::uint8_t> row, Bytes coded) {
  while (!row.empty() && !coded.empty()) {
    const std::uint8_t kind = coded[0] & kKindBits;
    // The count is cut to the room left in the row, so a code that claims too much cannot write
    // past it.
    std::size_t count = std::min<std::size_t>(coded[0] & ~kKindBits, row.size());
    coded = coded.subspan(1);
    // A code without a kind is skipped. `coded` has already moved on by one byte, so the loop
    // still ends.
    if (kind == 0) continue;
    if (kind == kLiteralItem) {
      count = std::min(count, coded.size());
      std::copy_n(coded.begin(), count, row.begin());
      coded = coded.subspan(count);
    } else {
      std::fill_n(row.begin(), count, kind == kWhiteItem ? kWhiteByte : kBlackByte);
    }
    row = row.subspan(count);
  }
  return 1;
}

ZrmResult MakeRleBlock(tag_IMAGEREC& image) {
  if (!image.pixels) return kErrBadArgument;
  // The old copy goes first; if memory runs out later, the image is left without a run-coded copy.
  FreeRleBlock(image);
  WhitenRowPadding(image);

  const std::size_t rows = image.height;
  const std::size_t firstRowAt = TableEntryAt(2 * rows);
  const MemPtr<void> draft(MemAlloc(firstRowAt + rows * MaxRleRowSize(image.stride)));
  if (!draft) return kErrNoMemory;
  auto* const block = static_cast<std::uint8_t*>(draft.get());
  const tag_RLEBLOCK header{static_cast<std::uint16_t>(image.stride),
                            static_cast<std::uint16_t>(rows)};
  std::memcpy(block, &header, sizeof header);

  std::uint8_t* out = block + firstRowAt;
  for (int y = 0; y < image.height; ++y) {
    // Offsets count from the start of the block and not as addresses, so they still hold after the
    // draft is copied.
    const auto offset = static_cast<std::uint32_t>(out - block);
    out = EncodeRleRow(out, {image.Row(y), image.Row(y + 1)});
    const auto length = static_cast<std::uint32_t>(out - block - offset);
    std::memcpy(block + TableEntryAt(y), &offset, sizeof offset);
    std::memcpy(block + TableEntryAt(rows + y), &length, sizeof length);
  }
  image.runCoded = GlobalDup(block, out - block);
  return image.runCoded ? 1 : kErrNoMemory;
}

ZrmResult ExpandRleBlock(tag_IMAGEREC& image) {
  const Tavrenna::LockedGlobal block(image.runCoded);
  if (!block || !image.pixels) return kErrBadArgument;
  // The image's own height and stride decide: what the block lacks becomes white, and what it has
  // beyond them is dropped.
  for (int y = 0; y < image.height; ++y) {
    DecodeBlockRow(block.Bytes(), y, {image.Row(y), image.Row(y + 1)});
  }
  return 1;
}

void FreeRleBlock(tag_IMAGEREC& image) {
  // The field is zeroed as the handle is given up, so no stale handle stays in the record.
  Tavrenna::GlobalFree(std::exchange(image.runCoded, 0));
}

ZrmResult CopyRleRect(tag_IMAGEREC& target, int dx, int dy, Tavrenna::GlobalHandle block,
                      tag_RECT& rect) {
  const Tavrenna::LockedGlobal locked(block);
  if (!locked || dx < 0 || dy < 0 || rect.left < 0 || rect.top < 0) return kErrBadArgument;
  const auto header = ValueAt<tag_RLEBLOCK>(locked.Bytes(), 0);
  // The caller's rectangle is changed here, even if the call then fails. A block too short for its
  // header reads as zero rows and bytes, which leaves nothing to copy.
  rect = Intersection(rect, MakeRect(0, 0, header.stride * 8 - 1, header.rows - 1));
  // Only whole bytes count: a width of 20 gives 2 bytes and leaves out the last 4 pixels.
  const int byteCount = std::min(rect.Width(), target.stride * 8 - dx) / 8;
  const int rowCount = std::min(rect.Height(), target.height - dy);
  if (byteCount < 1 || rowCount < 1) return kErrBadArgument;

  return Guarded([&] {
    std::vector<std::uint8_t> row(header.stride);
    for (int i = 0; i < rowCount; ++i) {
      DecodeBlockRow(locked.Bytes(), rect.top + i, row);
      std::copy_n(&row[rect.left / 8], byteCount, target.Row(dy + i) + dx / 8);
    }
    return 1;
  });
}

Tavrenna::GlobalHandle GlobalDup(const void* data, std::size_t size) {
  // Release hands the block over to the caller, who has to free it.
  return Tavrenna::GlobalBlock::CopyOf({static_cast<const std::uint8_t*>(data), size}).Release();
}

ZrmResult OpenRowReader(const tag_IMAGEREC& image, tag_ROWREADER& reader) {
  // Closing first lets a reader be used again, and leaves it empty if the image is refused.
  CloseRowReader(reader);
  if (!image.pixels && Tavrenna::GlobalSize(image.runCoded) == 0) return kErrBadArgument;
  return Guarded([&] {
    if (!image.pixels) {
      reader.row.resize(image.stride + kBlockSlack);
      reader.block.emplace(image.runCoded);
    }
    reader.image = image;
    return reader.block ? 1 : 0;
  });
}

const std::uint8_t* GetReaderRow(tag_ROWREADER& reader, int y) {
  if (y < 0 || y >= reader.image.height) return nullptr;
  // With pixels, the result points straight into the image; decoded rows share one buffer, which
  // the next decoding overwrites.
  if (!reader.block) return reader.image.Row(y);
  DecodeBlockRow(reader.block->Bytes(), y, std::span(reader.row).first(reader.image.stride));
  return reader.row.data();
}

int CloseRowReader(tag_ROWREADER& reader) {
  // Noted before the reset, which would make the answer 0 every time.
  const bool decoded = reader.block.has_value();
  reader.image = {};
  reader.block.reset();
  reader.row.clear();
  return decoded ? 1 : 0;
}

}  // namespace Ostrem
