// The structure of a TIFF file: a header, then a chain of directories, one per page, each a list
// of tagged entries followed by a link to the next.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <tavip/kit/formats/byte_order.h>
#include <tavip/kit/formats/file_format.h>
#include <tavip/kit/formats/mem_stream.h>

namespace Tavrenna {
class File;
}

namespace Ostrem {

enum TiffTag : std::uint16_t {
  kTagNewSubfileType = 254,
  kTagImageWidth = 256,
  kTagImageLength = 257,
  kTagBitsPerSample = 258,
  kTagCompression = 259,
  kTagPhotometric = 262,
  kTagFillOrder = 266,
  kTagStripOffsets = 273,
  kTagRowsPerStrip = 278,
  kTagStripByteCounts = 279,
  kTagXResolution = 282,
  kTagYResolution = 283,
  kTagT4Options = 292,
  kTagResolutionUnit = 296,
  kTagSoftware = 305,
};

enum TiffType : std::uint16_t { kTiffAscii = 2, kTiffShort = 3, kTiffLong = 4, kTiffRational = 5 };

inline constexpr std::uint32_t kUnitInch = 2;
inline constexpr std::uint32_t kUnitCentimetre = 3;

inline constexpr std::uint32_t kTiffHeaderSize = 8;
inline constexpr std::uint32_t kFirstIfdLink = 4;  // where the header points at the first directory
inline constexpr std::uint32_t kTiffEntrySize = 12;
inline constexpr std::uint32_t kEntryCountSize = 2;
inline constexpr std::uint32_t kTiffFieldSize = 4;  // of a link, and of an entry's value
// A directory as the kit writes it: its entry count, so many entries and its link.
inline constexpr std::uint32_t kKitEntryCount = 13;
inline constexpr std::uint32_t kKitDirectorySize =
    kEntryCountSize + kKitEntryCount * kTiffEntrySize + kTiffFieldSize;

// The format codes for the values 1 to 4 of the Compression tag.
inline constexpr std::array<int, 4> kCodingOfCompression{kFormatTiff, kFormatTiffMh, kFormatTiffT4,
                                                         kFormatTiffT6};

struct TiffEntry {
  std::uint16_t tag = 0;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::uint32_t value = 0;        // all four bytes as one number: the offset of a longer value
  std::uint64_t valueOffset = 0;  // where those four bytes lie
};

// The page directories of a file in the order of their chain, which does not loop.
struct TiffChain {
  std::vector<std::uint32_t> directories;
  // Whether the last link is 0, rather than one that cannot be read (or the last directory's
  // entry count cannot be).
  bool endsInFile = false;
};

// Reads the structure of a TIFF file, in memory or on disk, in its own byte order. Every read
// gives nothing when the file does not hold what is asked for.
class TiffFile {
 public:
  // Nothing unless the file starts with "II" or "MM" and its chain of directories does not loop.
  // Finding that out walks the whole chain, unless the chain is `known`: then only the header is
  // read, and a header that points elsewhere than the chain begins has the chain walked after
  // all. The file must outlive the result.
  static std::optional<TiffFile> Open(tag_MEMSTREAM& stream);
  static std::optional<TiffFile> Open(const Tavrenna::File& file,
                                      std::shared_ptr<const TiffChain> known = nullptr);

  ByteOrder Order() const { return m_order; }
  const std::shared_ptr<const TiffChain>& Chain() const { return m_chain; }

  std::optional<std::uint32_t> ReadTiffU16(std::uint64_t offset) const;
  std::optional<std::uint32_t> ReadTiffU32(std::uint64_t offset) const;
  std::optional<TiffEntry> ReadTiffEntry(std::uint64_t offset) const;

  // The (first) value of a SHORT or LONG entry; nothing for other types.
  std::optional<std::uint32_t> TiffEntryValue(const TiffEntry& entry) const;
  // The low 16 bits of that.
  std::optional<std::uint32_t> TiffEntryShort(const TiffEntry& entry) const;
  // The whole part of a RATIONAL; nothing for a denominator of 0.
  std::optional<std::uint32_t> ReadTiffRational(const TiffEntry& entry) const;

  // Where a directory's link to the next one lies, and what it holds.
  std::optional<std::uint64_t> FileIfdEnd(std::uint32_t directory) const;
  std::optional<std::uint32_t> NextIfdOffset(std::uint32_t directory) const;

  // The offset of a page's directory, kErrNoSuchPage or kErrBadData.
  std::int64_t FindTiffPage(int pageIndex) const;

  // How many of the first `end` links of `chain` the file holds as the chain has them, counting
  // from the header's: link i leads to directory i, and the last link, one past the directories,
  // is 0 when the chain ends in the file and cannot be read when it does not. The first `from`
  // links are taken as they are, and the count stops at the first link that differs.
  std::size_t MatchingLinks(const TiffChain& chain, std::size_t from, std::size_t end) const;

  // Where the link lies that ends the chain; nothing when the chain leaves the file.
  std::optional<std::uint64_t> FileLastIfdLink() const;

  // The reads of that walk, which appending makes on disk without loading the file.
  auto FileReadU16(std::uint64_t offset) const { return ReadTiffU16(offset); }
  auto FileReadU32(std::uint64_t offset) const { return ReadTiffU32(offset); }
  auto FileNextIfd(std::uint32_t directory) const { return NextIfdOffset(directory); }

 private:
  using ReadAt = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> bytes)>;

  static std::optional<TiffFile> Open(ReadAt readAt, std::shared_ptr<const TiffChain> known);
  TiffFile(ReadAt readAt, ByteOrder order) : m_readAt(std::move(readAt)), m_order(order) {}

  std::optional<std::uint32_t> ReadNumber(std::uint64_t offset, std::size_t size) const;
  // Nothing when the chain loops.
  std::optional<TiffChain> WalkChain() const;
  bool StartsAsKnown(const TiffChain& known) const;

  ReadAt m_readAt;
  ByteOrder m_order;
  std::shared_ptr<const TiffChain> m_chain;
};

// Makes `directory` follow the first `pagesBefore` pages of a little-endian file, and leaves the
// cursor after the link. False when the file has no such pages.
[[nodiscard]] bool LinkTiffIfd(tag_MEMSTREAM& stream, int pagesBefore, std::uint32_t directory);

}  // namespace Ostrem
