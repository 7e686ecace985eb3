/*
 * Reads one page of a bilevel TIFF, either from a stream that holds the file or strip by strip
 * from disk. ReadPageTags gathers the page's directory entries, ParseTiffPage checks them and
 * fills the codec context, and ReadStripTable lists the strips that are passed to ReadStrips with
 * the sink. The parse has to come first, because the strip table needs both the tags and the
 * coding it settles. GetTiffPageInfo stops after the parse, so it can describe a page whose strip
 * lists are unreadable. Both sources share this path and differ in the fetch callback, which is
 * null for a stream.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include <tavip/kit/formats/codec_context.h>
#include <tavip/kit/formats/strips.h>
#include <tavip/kit/formats/tiff.h>
#include <tavip/kit/formats/tiff_directory.h>
#include <tavip/platform/system/files.h>

namespace Ostrem {
namespace {

constexpr std::uint32_t kT4TwoDimensional = 1;  // a bit of T4Options

// The tags of a page that matter to the kit, with the values that hold when they are absent.
struct PageTags {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t bitsPerSample = 1;
  std::uint32_t compression = 1;
  std::uint32_t photometric = kBlackIsZero;
  std::uint32_t fillOrder = kFirstPixelHigh;
  std::uint32_t rowsPerStrip = kAllRows;
  std::uint32_t xResolution = kDefaultDpi;
  std::uint32_t yResolution = kDefaultDpi;
  std::uint32_t resolutionUnit = kUnitInch;
  std::uint32_t t4Options = 0;
  // Kept as entries, not values, because each may stand for a list. ListValue reads single items
  // from them later, so a bad list is noticed only when the strips are wanted.
  std::optional<TiffEntry> stripOffsets;
  std::optional<TiffEntry> stripByteCounts;
};

// False when the entry is one that matters and its value cannot be read.
bool TakeEntry(const TiffFile& file, const TiffEntry& entry, PageTags& tags) {
  // An unreadable value leaves the field as it was and makes the whole directory fail. When a tag
  // is repeated, the last value wins.
  const auto store = [](std::uint32_t& field, std::optional<std::uint32_t> value) {
    field = value.value_or(field);
    return value.has_value();
  };
  // clang-format off
  switch (entry.tag) {
    case kTagImageWidth:      return store(tags.width, file.TiffEntryValue(entry));
    case kTagImageLength:     return store(tags.height, file.TiffEntryValue(entry));
    case kTagBitsPerSample:   return store(tags.bitsPerSample, file.TiffEntryShort(entry));
    case kTagCompression:     return store(tags.compression, file.TiffEntryShort(entry));
    case kTagPhotometric:     return store(tags.photometric, file.TiffEntryShort(entry));
    case kTagFillOrder:       return store(tags.fillOrder, file.TiffEntryShort(entry));
    case kTagRowsPerStrip:    return store(tags.rowsPerStrip, file.TiffEntryValue(entry));
    case kTagXResolution:     return store(tags.xResolution, file.ReadTiffRational(entry));
    case kTagYResolution:     return store(tags.yResolution, file.ReadTiffRational(entry));
    case kTagResolutionUnit:  return store(tags.resolutionUnit, file.TiffEntryShort(entry));
    case kTagT4Options:       return store(tags.t4Options, file.TiffEntryValue(entry));
    case kTagStripOffsets:    tags.stripOffsets = entry; return true;
    case kTagStripByteCounts: tags.stripByteCounts = entry; return true;
    default:                  return true;
  }
  // clang-format on
}

ZrmResult ReadPageTags(const TiffFile& file, int pageIndex, PageTags& tags) {
  // A negative result is an error code and goes straight back to the caller. The 64-bit type keeps
  // directory offsets of 2^31 and more from looking like one.
  const std::int64_t directory = file.FindTiffPage(pageIndex);
  if (directory < 0) return int(directory);
  const auto end = file.FileIfdEnd(std::uint32_t(directory));
  if (!end) return kErrBadData;

  for (std::uint64_t offset = directory + kEntryCountSize; offset < *end;
       offset += kTiffEntrySize) {
    const auto entry = file.ReadTiffEntry(offset);
    if (!entry || !TakeEntry(file, *entry, tags)) return kErrBadData;
    // The BitsPerSample of a colour page is a list, of which the entry holds only the offset.
    if (tags.bitsPerSample != 1) return kErrNotBitonal;
  }
  return kOk;
}

// For centimetres, 10000 is 100 centimetres to the metre times the 100 dpi that the divisor stands
// for. Multiplying before dividing keeps the precision, and a 32-bit resolution times 10000 fits
// easily in 64 bits.
std::uint64_t ToDpi(std::uint64_t resolution, std::uint32_t unit) {
  return unit == kUnitCentimetre ? resolution * 10000 / kDotsPerMetreAt100Dpi : resolution;
}

ZrmResult ParseTiffPage(const TiffFile& file, int pageIndex, PageTags& tags,
                        tag_CODECCTX& context) {
  if (const ZrmResult result = ReadPageTags(file, pageIndex, tags); result < 0) return result;

  // Compression numbers count from 1 and the table from 0. Zero must be refused here, or the
  // subtraction below would wrap round and index far outside the table.
  if (tags.compression < 1 || tags.compression > kCodingOfCompression.size()) {
    return kErrCompression;
  }
  context.coding = kCodingOfCompression[tags.compression - 1];
  if (context.coding == kFormatTiffT4 && (tags.t4Options & kT4TwoDimensional)) {
    return kErrCompression;
  }
  if (tags.photometric != kWhiteIsZero && tags.photometric != kBlackIsZero) return kErrBadData;

  context.whiteIsZero = tags.photometric == kWhiteIsZero;
  // Any other fill order, even an undefined one, counts as the usual bit order and is no error.
  context.bitOrderReversed = tags.fillOrder == kFirstPixelLow;
  context.rowsPerStrip = tags.rowsPerStrip;
  return DescribePage({.width = tags.width,
                       .height = tags.height,
                       .horizontalDpi = ToDpi(tags.xResolution, tags.resolutionUnit),
                       .verticalDpi = ToDpi(tags.yResolution, tags.resolutionUnit),
                       .format = context.coding},
                      context.page);
}

// Value number `index` of a list, which lies in the entry itself when it fits there.
std::optional<std::uint32_t> ListValue(const TiffFile& file, const TiffEntry& list,
                                       std::uint64_t index) {
  const std::uint64_t size = list.type == kTiffShort ? 2 : 4;
  const bool isInEntry = list.count * size <= kTiffFieldSize;
  // Keeps the read inside the entry's own field. Two shorts, for example, fill its 4 bytes, so
  // index 2 would start at byte 4, which belongs to whatever follows.
  if (isInEntry && index * size >= kTiffFieldSize) return std::nullopt;
  const std::uint64_t offset = (isInEntry ? list.valueOffset : list.value) + index * size;
  return list.type == kTiffShort ? file.ReadTiffU16(offset) : file.ReadTiffU32(offset);
}

// The strips that hold rows of the page; nothing when the file does not say where they are.
std::optional<std::vector<Strip>> ReadStripTable(const TiffFile& file, const PageTags& tags,
                                                 int coding) {
  if (!tags.stripOffsets || !tags.stripByteCounts || tags.rowsPerStrip == 0) return std::nullopt;
  const auto readStrip = [&](std::uint32_t index) -> std::optional<Strip> {
    const auto offset = ListValue(file, *tags.stripOffsets, index);
    const auto byteCount = ListValue(file, *tags.stripByteCounts, index);
    if (!offset || !byteCount) return std::nullopt;
    return Strip{index, *offset, *byteCount};
  };

  // The longer list sets the number, and an entry with a count of 0 is still taken to hold one
  // value, which also keeps `listed - 1` from wrapping.
  const std::uint32_t listed =
      std::max({1u, tags.stripOffsets->count, tags.stripByteCounts->count});
  // Rounds up without a sum that could overflow when rowsPerStrip is huge: 100 rows at 32 to a
  // strip give 99 / 32 + 1 = 4 strips.
  const std::uint32_t needed = (tags.height - 1) / tags.rowsPerStrip + 1;
  // Trying the last listed strip first turns down a false count before the table is built, even
  // when the page needs fewer strips than are listed.
  if (!readStrip(listed - 1)) return std::nullopt;
  // Only T.6 data may end before the page does.
  if (listed < needed && coding != kFormatTiffT6) return std::nullopt;

  std::vector<Strip> strips;
  // Strips listed beyond the page's last row are left out.
  for (std::uint32_t index = 0; index < std::min(listed, needed); ++index) {
    const auto strip = readStrip(index);
    if (!strip) return std::nullopt;
    strips.push_back(*strip);
  }
  return strips;
}

// Reads a page whose strips are either in the context's stream or fetched into it.
ZrmResult ReadTiffPage(const TiffFile& file, tag_CODECCTX& context, int pageIndex,
                       tag_ROWSINK& sink, const FetchStrip& fetch) {
  PageTags tags;
  if (const ZrmResult result = ParseTiffPage(file, pageIndex, tags, context); result < 0) {
    return result;
  }
  const auto strips = ReadStripTable(file, tags, context.coding);
  return strips ? ReadStrips(context, *strips, sink, fetch) : kErrBadData;
}

ZrmResult FetchStripFromDisk(const Tavrenna::File& disk, tag_CODECCTX& context,
                             const Strip& strip) {
  // Strip offsets count from the start of the file, but the buffer holds this strip alone, so the
  // context must know where its first byte came from.
  context.streamStart = strip.offset;
  try {
    // The size follows from what the file claims, so a failed allocation is reported as an error
    // code and does not escape as an exception.
    context.stream.bytes.resize(StripBytesRead(context, strip));
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  }
  context.stream.position = 0;
  return disk.ReadAt(strip.offset, context.stream.bytes) ? kOk : kErrBadData;
}

}  // namespace

ZrmResult GetTiffPageInfo(tag_MEMSTREAM& stream, int pageIndex, tag_IMAGEREC& page) {
  const auto file = TiffFile::Open(stream);
  return file ? GetTiffPageInfo(*file, stream, pageIndex, page) : kErrBadData;
}

ZrmResult GetTiffPageInfo(const TiffFile& file, tag_MEMSTREAM& stream, int pageIndex,
                          tag_IMAGEREC& page) {
  PageTags tags;
  tag_CODECCTX context{.stream = stream};
  const ZrmResult result = ParseTiffPage(file, pageIndex, tags, context);
  // The caller's record is untouched unless the whole parse succeeds.
  if (result == kOk) page = context.page;
  return result;
}

ZrmResult ReadTiffPage(tag_MEMSTREAM& stream, int pageIndex, tag_ROWSINK& sink) {
  const auto file = TiffFile::Open(stream);
  if (!file) return kErrBadData;
  tag_CODECCTX context{.stream = stream};
  return ReadTiffPage(*file, context, pageIndex, sink, nullptr);
}

ZrmResult GetTiffPageInfo(const TiffFile& file, int pageIndex, tag_IMAGEREC& page) {
  // Parsing reads through `file` alone; the stream is there just because the context needs one.
  tag_MEMSTREAM unused;
  return GetTiffPageInfo(file, unused, pageIndex, page);
}

ZrmResult ReadTiffPage(const TiffFile& file, const Tavrenna::File& disk, int pageIndex,
                       tag_ROWSINK& sink) {
  // One buffer serves all the strips: each fetch resizes it and overwrites what the previous one
  // left.
  tag_MEMSTREAM strip;
  tag_CODECCTX context{.stream = strip, .fileSize = disk.Size()};
  return ReadTiffPage(file, context, pageIndex, sink,
                      [&](tag_CODECCTX& reading, const Strip& next) {
                        return FetchStripFromDisk(disk, reading, next);
                      });
}

}  // namespace Ostrem
