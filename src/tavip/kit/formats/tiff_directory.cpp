/*
 * Reads the directory chain of a TIFF file through one read function, so that streams and disk
 * files share all the logic. Opening takes the byte order from the first two bytes, then either
 * adopts a known chain whose start matches the header or walks the links and rejects a loop. Page
 * lookups afterwards use the stored chain and do not touch the file. MatchingLinks compares a
 * remembered chain with the file again, and LinkTiffIfd overwrites one link to attach a directory.
 */
#include <bit>

#include <tavip/kit/formats/tiff_directory.h>
#include <tavip/platform/system/files.h>

namespace Ostrem {
namespace {

// How much of a file is read at once to check the links of directories that lie close together,
// as those of small pages do.
constexpr std::size_t kSpanSize = 16 * 1024;

// Where a directory's link lies: after its entry count and its entries.
std::uint64_t LinkOfDirectory(std::uint64_t directory, std::uint32_t entryCount) {
  // A directory at 8 with 13 entries has its link at 8 + 2 + 156 = 166. The sum is made in 64 bits
  // so that a directory near 4 GiB does not wrap round to the start of the file.
  return directory + kEntryCountSize + std::uint64_t{entryCount} * kTiffEntrySize;
}

}  // namespace

std::optional<TiffFile> TiffFile::Open(tag_MEMSTREAM& stream) {
  return Open(
      [&stream](std::uint64_t offset, std::span<std::uint8_t> bytes) {
        // Each read moves the stream's cursor, so a caller has to seek again before its own reads
        // or writes.
        return StreamSeek(stream, std::int64_t(offset)) &&
               StreamRead(stream, bytes) == bytes.size();
      },
      nullptr);
}

std::optional<TiffFile> TiffFile::Open(const Tavrenna::File& file,
                                       std::shared_ptr<const TiffChain> known) {
  return Open([&file](std::uint64_t offset,
                      std::span<std::uint8_t> bytes) { return file.ReadAt(offset, bytes); },
              std::move(known));
}

std::optional<TiffFile> TiffFile::Open(ReadAt readAt, std::shared_ptr<const TiffChain> known) {
  std::array<std::uint8_t, 2> mark{};
  if (!readAt(0, mark) || mark[0] != mark[1] || (mark[0] != 'I' && mark[0] != 'M')) {
    return std::nullopt;
  }
  TiffFile file(std::move(readAt),
                mark[0] == 'M' ? ByteOrder::kBigEndian : ByteOrder::kLittleEndian);
  // Only the header's link has been compared at this point. A caller that depends on later links
  // has to check them with MatchingLinks.
  if (known && file.StartsAsKnown(*known)) {
    file.m_chain = std::move(known);
    return file;
  }
  auto chain = file.WalkChain();
  if (!chain) return std::nullopt;
  file.m_chain = std::make_shared<const TiffChain>(std::move(*chain));
  return file;
}

std::optional<std::uint32_t> TiffFile::ReadNumber(std::uint64_t offset, std::size_t size) const {
  std::array<std::uint8_t, 4> buffer;
  // The size may be at most 4, the length of the buffer.
  const auto bytes = std::span(buffer).first(size);
  if (!m_readAt(offset, bytes)) return std::nullopt;
  return DecodeNumber(bytes, m_order);
}

std::optional<std::uint32_t> TiffFile::ReadTiffU16(std::uint64_t offset) const {
  return ReadNumber(offset, 2);
}

std::optional<std::uint32_t> TiffFile::ReadTiffU32(std::uint64_t offset) const {
  return ReadNumber(offset, 4);
}

std::optional<TiffEntry> TiffFile::ReadTiffEntry(std::uint64_t offset) const {
  std::array<std::uint8_t, kTiffEntrySize> bytes;
  if (!m_readAt(offset, bytes)) return std::nullopt;

  std::span<const std::uint8_t> rest = bytes;
  const auto take = [&](std::size_t size) {
    // The exchange hands back the old span while `rest` moves past the field. The braces below
    // evaluate their initializers from left to right, which keeps the fields in file order.
    return DecodeNumber(std::exchange(rest, rest.subspan(size)).first(size), m_order);
  };
  return TiffEntry{.tag = std::uint16_t(take(2)),
                   .type = std::uint16_t(take(2)),
                   .count = take(4),
                   .value = take(4),
                   .valueOffset = offset + kTiffEntrySize - kTiffFieldSize};
}

std::optional<std::uint32_t> TiffFile::TiffEntryValue(const TiffEntry& entry) const {
  // A SHORT fills the first two bytes of the field, so it is read again from there. In a
  // big-endian file a SHORT of 5 makes `value` 0x00050000.
  if (entry.type == kTiffShort) return ReadTiffU16(entry.valueOffset);
  if (entry.type == kTiffLong) return entry.value;
  return std::nullopt;
}

std::optional<std::uint32_t> TiffFile::TiffEntryShort(const TiffEntry& entry) const {
  const auto value = TiffEntryValue(entry);
  if (!value) return std::nullopt;
  return std::uint16_t(*value);
}

std::optional<std::uint32_t> TiffFile::ReadTiffRational(const TiffEntry& entry) const {
  const auto numerator = ReadTiffU32(entry.value);
  const auto denominator = ReadTiffU32(std::uint64_t{entry.value} + kTiffFieldSize);
  // A denominator that cannot be read counts as 0 here, so neither case reaches the division. 7/2
  // gives 3.
  if (!numerator || denominator.value_or(0) == 0) return std::nullopt;
  return *numerator / *denominator;
}

std::optional<std::uint64_t> TiffFile::FileIfdEnd(std::uint32_t directory) const {
  const auto entryCount = FileReadU16(directory);
  if (!entryCount) return std::nullopt;
  return LinkOfDirectory(directory, *entryCount);
}

std::optional<std::uint32_t> TiffFile::NextIfdOffset(std::uint32_t directory) const {
  const auto link = FileIfdEnd(directory);
  return link ? ReadTiffU32(*link) : std::nullopt;
}

// Brent's method: the walk leaves a marker after 1, 2, 4, ... steps. Once the marker lies on a
// loop and the next move is further off than the loop is long, the walk comes back to it.
std::optional<TiffChain> TiffFile::WalkChain() const {
  // With directories A, B, C and a link from C back to B, the marker is A after step 1 and B after
  // step 2, and step 4 meets B again. The comparison has to come before the marker moves, or each
  // directory would match itself. The initial marker of 0 matches nothing, as a link of 0 ends the
  // loop.
  TiffChain chain;
  std::uint32_t marker = 0;
  auto directory = ReadTiffU32(kFirstIfdLink);
  for (std::uint64_t step = 1; directory.value_or(0) != 0; ++step) {
    if (*directory == marker) return std::nullopt;
    if (std::has_single_bit(step)) marker = *directory;
    chain.directories.push_back(*directory);
    directory = NextIfdOffset(*directory);
  }
  // A link that cannot be read also ends the walk, but the directories found before it are kept
  // and their pages can still be found.
  chain.endsInFile = directory.has_value();
  return chain;
}

bool TiffFile::StartsAsKnown(const TiffChain& known) const {
  std::optional<std::uint32_t> first;
  if (!known.directories.empty()) first = known.directories.front();
  // An empty chain stands for a header link of 0 if it ends in the file, and otherwise for one
  // that cannot be read, where `first` stays empty.
  if (known.endsInFile && known.directories.empty()) first = 0;
  return ReadTiffU32(kFirstIfdLink) == first;
}

// The directories are read a span at a time where the next ones lie close behind, and otherwise a
// directory at a time; a directory of another size than the kit's has the rest read apart.
std::size_t TiffFile::MatchingLinks(const TiffChain& chain, std::size_t from,
                                    std::size_t end) const {
  const std::vector<std::uint32_t>& directories = chain.directories;
  end = std::min(end, directories.size() + 1);
  std::array<std::uint8_t, kSpanSize> buffer;
  std::span<const std::uint8_t> span;
  std::uint64_t spanStart = 0;
  const auto readNumber = [&](std::uint64_t offset,
                              std::size_t size) -> std::optional<std::uint32_t> {
    // The first test keeps the subtraction from wrapping. An empty span holds no number, so after
    // a failed span read each number is read on its own.
    const bool inSpan = offset >= spanStart && offset - spanStart + size <= span.size();
    return inSpan ? DecodeNumber(span.subspan(offset - spanStart, size), m_order)
                  : ReadNumber(offset, size);
  };
  const auto readSpanFrom = [&](std::size_t first) {
    spanStart = directories[first];
    std::uint64_t size = kKitDirectorySize;
    // Directory `next` holds link `next + 1`, so it is worth reading only if that link is below
    // `end`. Offsets must rise for the reach to grow: from a start of 8, a directory at 16230
    // reaches exactly 16384 bytes and still fits.
    for (std::size_t next = first + 1; next + 1 < end && directories[next] > directories[next - 1];
         ++next) {
      const std::uint64_t reach = directories[next] + kKitDirectorySize - spanStart;
      if (reach > kSpanSize) break;
      size = reach;
    }
    const std::span<std::uint8_t> bytes = std::span(buffer).first(size);
    // Near the end of the file a span may not be there to read whole.
    span = m_readAt(spanStart, bytes) ? bytes : std::span<std::uint8_t>();
  };

  for (std::size_t link = from; link < end; ++link) {
    std::optional<std::uint32_t> found;
    if (link == 0) {
      found = ReadTiffU32(kFirstIfdLink);
    } else {
      const std::uint64_t directory = directories[link - 1];
      // The test assumes a directory of the kit's size, 162 bytes. A longer one may have its link
      // outside the span, and readNumber then goes to the file.
      if (directory < spanStart || directory - spanStart + kKitDirectorySize > span.size()) {
        readSpanFrom(link - 1);
      }
      const auto entryCount = readNumber(directory, kEntryCountSize);
      if (entryCount) found = readNumber(LinkOfDirectory(directory, *entryCount), kTiffFieldSize);
    }
    // This stays empty for the last link of a chain that leaves the file, so that a link that
    // still cannot be read counts as a match.
    std::optional<std::uint32_t> expected;
    if (link < directories.size()) expected = directories[link];
    if (link == directories.size() && chain.endsInFile) expected = 0;
    if (found != expected) return link;
  }
  return end;
}

// The wide result holds any 32-bit offset as a positive number, apart from the negative error
// codes. Past the end of a broken chain the answer is kErrBadData, as the number of pages is not
// known.
std::int64_t TiffFile::FindTiffPage(int pageIndex) const {
  const std::vector<std::uint32_t>& directories = m_chain->directories;
  if (pageIndex >= 0 && std::size_t(pageIndex) < directories.size()) return directories[pageIndex];
  return m_chain->endsInFile ? kErrNoSuchPage : kErrBadData;
}

std::optional<std::uint64_t> TiffFile::FileLastIfdLink() const {
  if (!m_chain->endsInFile) return std::nullopt;
  // A file without pages ends its chain in the header, so a first page is linked from there.
  if (m_chain->directories.empty()) return kFirstIfdLink;
  return FileIfdEnd(m_chain->directories.back());
}

bool LinkTiffIfd(tag_MEMSTREAM& stream, int pagesBefore, std::uint32_t directory) {
  const auto file = TiffFile::Open(stream);
  if (!file) return false;
  std::optional<std::uint64_t> link = kFirstIfdLink;
  if (pagesBefore > 0) {
    const std::int64_t previous = file->FindTiffPage(pagesBefore - 1);
    link = previous < 0 ? std::nullopt : file->FileIfdEnd(std::uint32_t(previous));
  }
  // The seek comes last because the reads above move the cursor. The old link is overwritten, so
  // pages that followed it stay in the chain only if `directory` leads on to them.
  return link && StreamSeek(stream, std::int64_t(*link)) && WriteStreamU32(stream, directory);
}

}  // namespace Ostrem
