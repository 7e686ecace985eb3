/*
 * Routes requests to describe, count or load pages to the code for each format, for streams in
 * memory and for multi-page files on disk. A load has two steps: the page is described first, then
 * LoadThroughSink gets that record and a callback that reads the same page into a sink. Counting
 * describes page after page from 0 until one fails. Format codes are positive and errors negative,
 * so one return value carries either, and callers test for below 0 before going on.
 */
#include <array>

#include <tavip/kit/formats/bmp.h>
#include <tavip/kit/formats/byte_order.h>
#include <tavip/kit/formats/file_reader.h>
#include <tavip/kit/formats/image_files.h>
#include <tavip/kit/formats/pcx.h>
#include <tavip/kit/formats/pda.h>
#include <tavip/kit/formats/tiff.h>
#include <tavip/kit/formats/tiff_chains.h>
#include <tavip/kit/formats/tiff_directory.h>
#include <tavip/platform/system/files.h>

namespace Ostrem {
namespace {

ZrmResult DescribeStreamPage(tag_MEMSTREAM& stream, int format, int pageIndex, tag_IMAGEREC& page) {
  if (pageIndex < 0) return kErrBadArgument;
  if (format == kFormatTiff) return GetTiffPageInfo(stream, pageIndex, page);
  if (format == kFormatDcx) return GetDcxPageInfo(stream, pageIndex, page);
  if (format == kFormatPda) return GetPdaInfo(stream, pageIndex, page);
  // BMP and PCX are left here, and their functions take no page index, so an index above 0 has to
  // be refused before it is lost.
  if (pageIndex > 0) return kErrBadArgument;
  stream.position = 0;
  return format == kFormatBmp ? GetBmpInfo(stream, page) : GetPcxInfo(stream, page);
}

// Does not check the index itself: DescribeStreamPage must have succeeded for the same page first.
// Page 1 of a BMP would otherwise be read as page 0.
ZrmResult ReadStreamPage(tag_MEMSTREAM& stream, int format, int pageIndex, tag_ROWSINK& sink) {
  if (format == kFormatTiff) return ReadTiffPage(stream, pageIndex, sink);
  if (format == kFormatDcx) return ReadDcxPage(stream, pageIndex, sink);
  if (format == kFormatPda) return ReadPda(stream, pageIndex, sink);
  stream.position = 0;
  return format == kFormatBmp ? ReadBmp(stream, sink) : ReadPcx(stream, sink);
}

// Describes pages 0, 1, 2 ... until one fails, and returns how many there are.
template <typename Describe>
ZrmResult CountPagesWith(Describe describe) {
  for (int count = 0; count < kMostPagesCounted; ++count) {
    const ZrmResult result = describe(count);
    // A failure on page 0 is the caller's error; a later one just marks the end. If pages 0 to 2
    // succeed and page 3 fails, the result is 3.
    if (result < 0) return count == 0 ? result : count;
  }
  return kMostPagesCounted;
}

ZrmResult CountPages(tag_MEMSTREAM& stream, int format, tag_IMAGEREC& lastPage) {
  // A TIFF is opened once for the whole count. If that gives nothing, the pages go through
  // DescribeStreamPage like those of other formats, and its result for page 0 decides.
  const auto tiff = format == kFormatTiff ? TiffFile::Open(stream) : std::nullopt;
  return CountPagesWith([&](int page) {
    return tiff ? GetTiffPageInfo(*tiff, stream, page, lastPage)
                : DescribeStreamPage(stream, format, page, lastPage);
  });
}

// A TIFF or DCX file on disk, open for reading by position the page `pageIndex`, or any page when
// that is kCountPages. It is locked for reading while it is open, so that none of the kit's
// appends, in this process or another, is under way while it is read.
class PagedFile {
 public:
  PagedFile(const std::string& path, int format, int pageIndex)
      : m_format(format), m_disk(Tavrenna::File::Open(path, Tavrenna::File::Mode::kRead)) {
    if (!m_disk) return;
    // The lock is taken before the TIFF's chain is followed, so that an append, which needs the
    // exclusive lock, cannot change the file between this and the later reads through m_tiff.
    m_disk->WaitForLock(Tavrenna::File::Lock::kShared);
    if (format != kFormatTiff) return;
    if (auto tiff = OpenTiffOnDisk(path, *m_disk, pageIndex)) m_tiff = std::move(tiff->file);
  }

  bool IsOpen() const { return m_disk.has_value(); }

  ZrmResult Describe(int pageIndex, tag_IMAGEREC& page) const {
    // The constructor accepts kCountPages, but a single description needs a real page, so a load
    // asked for page -1 stops here.
    if (pageIndex < 0) return kErrBadArgument;
    if (m_format == kFormatDcx) return GetDcxPageInfo(*m_disk, pageIndex, page);
    return m_tiff ? GetTiffPageInfo(*m_tiff, pageIndex, page) : kErrBadData;
  }

  ZrmResult Read(int pageIndex, tag_ROWSINK& sink) const {
    if (m_format == kFormatDcx) return ReadDcxPage(*m_disk, pageIndex, sink);
    return m_tiff ? ReadTiffPage(*m_tiff, *m_disk, pageIndex, sink) : kErrBadData;
  }

 private:
  int m_format;
  std::optional<Tavrenna::File> m_disk;
  std::optional<TiffFile> m_tiff;  // nothing when the chain loops
};

}  // namespace

ZrmResult DetectStreamFormat(const tag_MEMSTREAM& stream) {
  const auto startsWith = [&](std::uint8_t first, std::uint8_t second) {
    return MatchBytes(stream, 0, std::array{first, second});
  };
  // An empty stream gives 0, which is no digit and so is not taken for pda. The two-byte tests
  // fail on a shorter stream because MatchBytes checks the length.
  const std::uint8_t firstByte = StreamByte(stream, 0);
  if (startsWith('B', 'M')) return kFormatBmp;
  if (firstByte == kPcxManufacturer) return kFormatPcx;
  // The byte-order mark alone decides; whether a valid TIFF header follows is left to the TIFF
  // functions.
  if (startsWith('I', 'I') || startsWith('M', 'M')) return kFormatTiff;
  if (MatchBytes(stream, 0, EncodeU32(kDcxMagic))) return kFormatDcx;
  if (firstByte >= '0' && firstByte <= '2') return kFormatPda;
  return kErrUnknownFormat;
}

ZrmResult GetStreamInfo(tag_MEMSTREAM& stream, int pageIndex, tag_IMAGEREC& page) {
  const int format = DetectStreamFormat(stream);
  if (format < 0) return format;
  return pageIndex == kCountPages ? CountPages(stream, format, page)
                                  : DescribeStreamPage(stream, format, pageIndex, page);
}

ZrmResult GetPagedFileInfo(const std::string& path, int format, int pageIndex, tag_IMAGEREC& page) {
  const PagedFile file(path, format, pageIndex);
  if (!file.IsOpen()) return kErrOpenFile;
  if (pageIndex != kCountPages) return file.Describe(pageIndex, page);
  // One PagedFile serves the whole count, so its shared lock keeps appends from adding pages
  // between two descriptions.
  return CountPagesWith([&](int index) { return file.Describe(index, page); });
}

ZrmResult NewImageFromPagedFile(const std::string& path, int format, int pageIndex,
                                const LoadOptions& options) {
  // Stays open, and locked, until LoadThroughSink returns, so the description and the pixels come
  // from the same state of the file.
  const PagedFile file(path, format, pageIndex);
  if (!file.IsOpen()) return kErrOpenFile;
  tag_IMAGEREC page{};
  if (const ZrmResult result = file.Describe(pageIndex, page); result < 0) return result;
  return LoadThroughSink(page, options, path,
                         [&](tag_ROWSINK& sink) { return file.Read(pageIndex, sink); });
}

ZrmResult NewImageFromStream(tag_MEMSTREAM& stream, int pageIndex, const LoadOptions& options,
                             std::string_view name) {
  const int format = DetectStreamFormat(stream);
  if (format < 0) return format;
  tag_IMAGEREC page{};
  if (const ZrmResult result = DescribeStreamPage(stream, format, pageIndex, page); result < 0) {
    return result;
  }
  return LoadThroughSink(page, options, name, [&](tag_ROWSINK& sink) {
    return ReadStreamPage(stream, format, pageIndex, sink);
  });
}

}  // namespace Ostrem
