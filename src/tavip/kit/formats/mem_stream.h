// Image files are parsed from memory and built in memory, and go to and from disk whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/formats/file_result.h>

namespace Ostrem {

// The bytes of a file and a cursor, which never lies beyond their end.
struct tag_MEMSTREAM {
  std::vector<std::uint8_t> bytes;
  std::size_t position = 0;
};

enum class SeekOrigin { kStart, kCursor, kBackFromEnd };

// Empties the stream and makes room for `image` uncompressed. Returns 0 or kErrNoMemory.
ZrmResult NewImageStream(const tag_IMAGEREC& image, tag_MEMSTREAM& stream);

// Returns the number of bytes copied, which near the end is less than asked for.
std::size_t StreamRead(tag_MEMSTREAM& stream, std::span<std::uint8_t> destination);

// Writes at the cursor, growing the stream as needed. False when it cannot grow.
[[nodiscard]] bool StreamWrite(tag_MEMSTREAM& stream, std::span<const std::uint8_t> source);

// False, with the cursor unmoved, for a position outside the data.
[[nodiscard]] bool StreamSeek(tag_MEMSTREAM& stream, std::int64_t offset,
                              SeekOrigin origin = SeekOrigin::kStart);

inline std::size_t StreamTell(const tag_MEMSTREAM& stream) {
  return stream.position;
}

// The number of bytes from the cursor to the end.
inline std::size_t StreamRemaining(const tag_MEMSTREAM& stream) {
  return stream.bytes.size() - stream.position;
}

// The byte at `index`; 0 beyond the end.
inline std::uint8_t StreamByte(const tag_MEMSTREAM& stream, std::size_t index) {
  return index < stream.bytes.size() ? stream.bytes[index] : 0;
}

// Copies `count` bytes between two ranges inside the data, which may overlap.
void StreamMove(tag_MEMSTREAM& stream, std::size_t to, std::size_t from, std::size_t count);

// Drops the bytes beyond `size`, or adds zeros up to it.
void StreamSetSize(tag_MEMSTREAM& stream, std::size_t size);

void StreamFree(tag_MEMSTREAM& stream);

// Whether the bytes from `offset` on are `expected`.
bool MatchBytes(const tag_MEMSTREAM& stream, std::size_t offset,
                std::span<const std::uint8_t> expected);

// Single values at the cursor, little-endian; nothing when the data end first.
std::optional<std::uint8_t> ReadStreamByte(tag_MEMSTREAM& stream);
std::optional<std::uint32_t> ReadStreamU32(tag_MEMSTREAM& stream);
[[nodiscard]] bool WriteStreamU32(tag_MEMSTREAM& stream, std::uint32_t value);

// Reads a file, or with a `limit` above 0 at most that many of its first bytes. Returns 0,
// kErrOpenFile, kErrBadData (it reads short) or kErrNoMemory; a failure leaves no data.
ZrmResult ReadFileToStream(const std::string& path, tag_MEMSTREAM& stream, std::uint32_t limit = 0);

enum class Placing {
  kReplace,  // an earlier file of that name
  kNewName,  // where nothing has the name, which is kErrOpenFile otherwise
};

// Saves the stream and frees it. Returns 0, kErrOpenFile or kErrFileWrite; after a failure an
// earlier file of that name is as it was, and the file appears whole or not at all.
ZrmResult WriteStreamToFile(const std::string& path, tag_MEMSTREAM& stream,
                            Placing placing = Placing::kReplace);

// False when there is no such file or it cannot be deleted.
bool RemoveFile(const std::string& path);

}  // namespace Ostrem
