// A page is laid out as directory, the two resolutions, the strip and the Software text. Room is
// left for the directory, which is filled in last, when the size of the strip is known.

#include <algorithm>
#include <limits>
#include <utility>

#include <tavip/kit/formats/strips.h>
#include <tavip/kit/formats/tiff.h>
#include <tavip/kit/formats/tiff_chains.h>
#include <tavip/kit/formats/tiff_directory.h>
#include <tavip/platform/system/files.h>

namespace Ostrem {
namespace {

constexpr int kFormatT6Alias = 100;
constexpr std::uint8_t kSoftware[] = "Ostrem Research, Inc. Tiff Writer 2.00.00.00";

// Where the parts of a page lie in the finished file.
struct PageLayout {
  std::uint32_t xResolution;
  std::uint32_t yResolution;
  std::uint32_t strip;
  std::uint32_t software;
};

bool WriteTiffU16(tag_MEMSTREAM& stream, std::uint32_t value) {
  const auto bytes = EncodeU32(value);
  return StreamWrite(stream, std::span(bytes).first(2));
}

bool WriteTiffEntry(tag_MEMSTREAM& stream, const TiffEntry& entry) {
  return WriteTiffU16(stream, entry.tag) && WriteTiffU16(stream, entry.type) &&
         WriteStreamU32(stream, entry.count) && WriteStreamU32(stream, entry.value);
}

bool WriteWholeRational(tag_MEMSTREAM& stream, std::uint32_t value) {
  return WriteStreamU32(stream, value) && WriteStreamU32(stream, 1);
}

// The header of a file that has no pages yet.
bool WriteTiffHeader(tag_MEMSTREAM& stream) {
  constexpr std::array<std::uint8_t, 4> kSignature{'I', 'I', 42, 0};
  return StreamWrite(stream, kSignature) && WriteStreamU32(stream, 0);
}

bool WriteDirectory(const tag_IMAGEREC& image, tag_MEMSTREAM& stream, int coding,
                    const PageLayout& layout) {
  const std::uint32_t width = image.width;
  const std::uint32_t height = image.height;
  const auto compression =
      std::uint32_t(std::ranges::find(kCodingOfCompression, coding) - kCodingOfCompression.begin());
  const std::array<TiffEntry, kKitEntryCount> entries{{
      {kTagNewSubfileType, kTiffLong, 1, 0},
      {kTagImageWidth, kTiffShort, 1, width},
      {kTagImageLength, kTiffShort, 1, height},
      {kTagBitsPerSample, kTiffShort, 1, 1},
      {kTagCompression, kTiffShort, 1, compression + 1},
      {kTagPhotometric, kTiffShort, 1, PhotometricWritten(coding)},
      {kTagStripOffsets, kTiffLong, 1, layout.strip},
      {kTagRowsPerStrip, kTiffShort, 1, height},
      {kTagStripByteCounts, kTiffLong, 1, layout.software - layout.strip},
      {kTagXResolution, kTiffRational, 1, layout.xResolution},
      {kTagYResolution, kTiffRational, 1, layout.yResolution},
      {kTagResolutionUnit, kTiffShort, 1, kUnitInch},
      {kTagSoftware, kTiffAscii, sizeof kSoftware, layout.software},
  }};
  const auto write = [&](const TiffEntry& entry) { return WriteTiffEntry(stream, entry); };
  return WriteTiffU16(stream, kKitEntryCount) && std::ranges::all_of(entries, write) &&
         WriteStreamU32(stream, 0);
}

ZrmResult WriteTiffIfd(const tag_IMAGEREC& image, tag_MEMSTREAM& stream, int coding,
                       std::uint32_t baseOffset) {
  const auto here = [&] { return std::uint32_t(baseOffset + StreamTell(stream)); };
  const auto directory = std::int64_t(StreamTell(stream));
  if (!StreamWrite(stream, std::array<std::uint8_t, kKitDirectorySize>{})) return kErrStreamWrite;

  PageLayout layout{};
  layout.xResolution = here();
  if (!WriteWholeRational(stream, image.horizontalDpi)) return kErrStreamWrite;
  layout.yResolution = here();
  if (!WriteWholeRational(stream, image.verticalDpi)) return kErrStreamWrite;
  layout.strip = here();
  if (const ZrmResult result = WriteWholeStrip(image, stream, coding); result < 0) return result;
  layout.software = here();

  const bool written = StreamWrite(stream, kSoftware) && StreamSeek(stream, directory) &&
                       WriteDirectory(image, stream, coding, layout);
  return written ? kOk : kErrStreamWrite;
}

}  // namespace

ZrmResult WriteTiffPage(const tag_IMAGEREC& image, tag_MEMSTREAM& stream, int format,
                        std::uint32_t baseOffset) {
  const int coding = format == kFormatT6Alias ? kFormatTiffT6 : format;
  if (!IsTiffFormat(coding)) return kErrBadArgument;
  if (baseOffset == 0 && !(WriteTiffHeader(stream) && LinkTiffIfd(stream, 0, kTiffHeaderSize))) {
    return kErrStreamWrite;
  }
  return WriteTiffIfd(image, stream, coding, baseOffset);
}

ZrmResult AppendTiffPage(const std::string& path, Tavrenna::File file, tag_MEMSTREAM& stream) {
  const tag_MEMSTREAM page = std::exchange(stream, {});
  auto opened = OpenTiffOnDisk(path, file, kWholeChain);
  // A remembered chain must still end where it did: the append writes there.
  const auto endsAtLink = [&] {
    const auto link = opened->file.FileLastIfdLink();
    return link && opened->file.ReadTiffU32(*link) == 0u;
  };
  if (opened && !endsAtLink()) {
    ForgetTiffChain(path);
    opened = OpenTiffOnDisk(path, file, kWholeChain);
  }
  if (!opened || opened->file.Order() != ByteOrder::kLittleEndian) return kErrBadData;
  const TiffFile& tiff = opened->file;
  const auto lastLink = tiff.FileLastIfdLink();
  if (!lastLink) return kErrBadData;

  // The page's offsets hold only while they fit in 32 bits.
  const std::uint64_t oldSize = file.Size();
  const bool fits = oldSize + page.bytes.size() <= std::numeric_limits<std::uint32_t>::max();
  if (!fits || !file.AppendThenLink(page.bytes, *lastLink, EncodeU32(std::uint32_t(oldSize)))) {
    return kErrFileWrite;
  }
  auto chain = std::make_shared<TiffChain>(*tiff.Chain());
  chain->directories.push_back(std::uint32_t(oldSize));
  const std::size_t links = chain->directories.size() + 1;
  // As read since the check of the chain that it extends began, and the new link is the kit's own.
  // It is remembered while no other writer can have changed the file since.
  RememberCheckedTiffChain(path, file.Version(), {std::move(chain), opened->checkStart, links});
  if (file.Close()) return kOk;
  ForgetTiffChain(path);
  return kErrFileWrite;
}

}  // namespace Ostrem
