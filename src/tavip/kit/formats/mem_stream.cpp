/*
 * Holds a file as a byte vector with one cursor, and carries it to and from disk in one piece.
 * Reads and writes start at the cursor and advance it. Each operation leaves the cursor at or
 * before the end of the bytes, which StreamRead and StreamRemaining rely on when they subtract
 * without a check.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include <tavip/kit/formats/byte_order.h>
#include <tavip/kit/formats/mem_stream.h>
#include <tavip/platform/system/files.h>

namespace Ostrem {
namespace {

// Only a first guess at the room beside the rows; StreamWrite grows the buffer if more is needed.
constexpr std::size_t kHeaderAllowance = 1000;

// Every format addresses its data with 32-bit offsets.
constexpr std::uint32_t kInvalidLength = 0xFFFFFFFF;
constexpr std::uint32_t kLargestFile = kInvalidLength - 2;

bool Reserve(tag_MEMSTREAM& stream, std::size_t capacity) {
  try {
    stream.bytes.reserve(capacity);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

ZrmResult NewImageStream(const tag_IMAGEREC& image, tag_MEMSTREAM& stream) {
  StreamFree(stream);
  const std::size_t capacity = image.RowsSize() + kHeaderAllowance;
  return Reserve(stream, capacity) ? kOk : kErrNoMemory;
}

std::size_t StreamRead(tag_MEMSTREAM& stream, std::span<std::uint8_t> destination) {
  const std::size_t count = std::min(destination.size(), StreamRemaining(stream));
  std::copy_n(stream.bytes.data() + stream.position, count, destination.data());
  stream.position += count;
  return count;
}

bool StreamWrite(tag_MEMSTREAM& stream, std::span<const std::uint8_t> source) {
  const std::size_t end = stream.position + source.size();
  // Reserves half as much again, so that many small writes seldom reallocate: an end of 1200
  // beyond the capacity reserves 1800. The resize below then stays within the capacity. `source`
  // must not point into this stream, whose buffer may move here.
  if (end > stream.bytes.capacity() && !Reserve(stream, end + end / 2)) return false;
  if (end > stream.bytes.size()) stream.bytes.resize(end);
  std::copy(source.begin(), source.end(), stream.bytes.data() + stream.position);
  stream.position = end;
  return true;
}

bool StreamSeek(tag_MEMSTREAM& stream, std::int64_t offset, SeekOrigin origin) {
  const std::int64_t size = std::ssize(stream.bytes);
  std::int64_t position = offset;
  if (origin == SeekOrigin::kCursor) position += std::int64_t(stream.position);
  // Counts backwards: with 100 bytes, an offset of 4 gives position 96, and 0 gives the end
  // itself, which is allowed.
  if (origin == SeekOrigin::kBackFromEnd) position = size - offset;
  if (position < 0 || position > size) return false;
  stream.position = position;
  return true;
}

void StreamMove(tag_MEMSTREAM& stream, std::size_t to, std::size_t from, std::size_t count) {
  // A count of 0 is skipped because `to` or `from` may then equal the size, where there is no
  // element to index.
  if (count > 0) std::memmove(&stream.bytes[to], &stream.bytes[from], count);
}

void StreamSetSize(tag_MEMSTREAM& stream, std::size_t size) {
  stream.bytes.resize(size);
  stream.position = std::min(stream.position, size);
}

void StreamFree(tag_MEMSTREAM& stream) {
  // Also gives up the buffer, which clearing the vector would keep.
  stream = {};
}

bool MatchBytes(const tag_MEMSTREAM& stream, std::size_t offset,
                std::span<const std::uint8_t> expected) {
  // The offset is compared first so that the subtraction cannot wrap.
  return offset <= stream.bytes.size() && expected.size() <= stream.bytes.size() - offset &&
         std::equal(expected.begin(), expected.end(), stream.bytes.data() + offset);
}

std::optional<std::uint8_t> ReadStreamByte(tag_MEMSTREAM& stream) {
  if (StreamRemaining(stream) == 0) return std::nullopt;
  return stream.bytes[stream.position++];
}

std::optional<std::uint32_t> ReadStreamU32(tag_MEMSTREAM& stream) {
  std::array<std::uint8_t, 4> bytes;
  // A failed read still consumes the one to three bytes that were left.
  if (StreamRead(stream, bytes) != bytes.size()) return std::nullopt;
  return DecodeNumber(bytes);
}

bool WriteStreamU32(tag_MEMSTREAM& stream, std::uint32_t value) {
  return StreamWrite(stream, EncodeU32(value));
}

ZrmResult ReadFileToStream(const std::string& path, tag_MEMSTREAM& stream, std::uint32_t limit) {
  StreamFree(stream);
  const auto file = Tavrenna::File::Open(path, Tavrenna::File::Mode::kRead);
  // The size test holds even with a limit: a file above kLargestFile is refused although only its
  // first bytes are wanted.
  if (!file || file->Size() > kLargestFile || limit == kInvalidLength) return kErrOpenFile;

  const std::size_t size = limit > 0 ? std::min<std::uint64_t>(file->Size(), limit) : file->Size();
  if (!Reserve(stream, size)) return kErrNoMemory;
  stream.bytes.resize(size);
  if (file->ReadAt(0, stream.bytes)) return kOk;
  StreamFree(stream);
  return kErrBadData;
}

ZrmResult WriteStreamToFile(const std::string& path, tag_MEMSTREAM& stream, Placing placing) {
  const Tavrenna::ReplaceResult result = placing == Placing::kReplace
                                             ? Tavrenna::ReplaceFile(path, stream.bytes)
                                             : Tavrenna::PlaceNewFile(path, stream.bytes);
  // The bytes are gone after a failure too, so a caller that wants to try again must build them
  // anew.
  StreamFree(stream);
  if (result == Tavrenna::ReplaceResult::kReplaced) return kOk;
  return result == Tavrenna::ReplaceResult::kCannotCreate ? kErrOpenFile : kErrFileWrite;
}

bool RemoveFile(const std::string& path) {
  return std::remove(path.c_str()) == 0;
}

}  // namespace Ostrem
