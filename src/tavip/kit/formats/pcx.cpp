// Each row is run-length coded on its own: a byte with its two top bits set is a count for the
// byte after it, and any other byte stands for itself.

#include <algorithm>
#include <functional>
#include <vector>

#include <tavip/kit/formats/byte_order.h>
#include <tavip/kit/formats/file_format.h>
#include <tavip/kit/formats/pcx.h>
#include <tavip/platform/system/files.h>

namespace Ostrem {
namespace {

using PcxHeader = FixedHeader<128>;

constexpr HeaderField kManufacturer{0, 1};
constexpr HeaderField kVersion{1, 1};
constexpr HeaderField kEncoding{2, 1};
constexpr HeaderField kBitsPerPixel{3, 1};
constexpr HeaderField kXMin{4, 2};
constexpr HeaderField kXMax{8, 2};
constexpr HeaderField kYMax{10, 2};
constexpr HeaderField kHorizontalDpi{12, 2};
constexpr HeaderField kVerticalDpi{14, 2};
constexpr HeaderField kSecondColour{19, 3};
constexpr HeaderField kPlanes{65, 1};
constexpr HeaderField kBytesPerLine{66, 2};
constexpr HeaderField kPaletteInfo{68, 2};
constexpr HeaderField kScreenWidth{70, 2};
constexpr HeaderField kScreenHeight{72, 2};

constexpr std::uint32_t kVersionWritten = 5;
constexpr std::uint32_t kRunLengthEncoding = 1;

constexpr std::uint8_t kCountMark = 0xC0;
constexpr std::size_t kLongestRun = 63;

constexpr std::uint32_t kDcxTableEntries = 64;
constexpr std::uint32_t kDcxFirstPage = 4 + 4 * kDcxTableEntries;

// Adds the next bytes of a file to a stream that holds only a part of it; false at the end of the
// file, or when it cannot be read. A stream that holds the whole file has no more to get. It may
// throw std::bad_alloc, which the kit's entries report as such.
using MoreBytes = std::function<bool(tag_MEMSTREAM& stream)>;

// Whether `count` bytes follow the cursor, after getting more where there are fewer. A reader that
// finds too few reports damaged data, as it would for the file held whole.
[[nodiscard]] bool HasAhead(tag_MEMSTREAM& stream, std::size_t count, const MoreBytes& more) {
  while (StreamRemaining(stream) < count) {
    if (!more || !more(stream)) return false;
  }
  return true;
}

// The bytes of a file from `start` on, which lies within it, read a piece at a time as a reader
// asks for them.
class DiskWindow {
 public:
  DiskWindow(const Tavrenna::File& file, std::uint64_t start, std::size_t firstPiece)
      : m_file(file), m_start(start), m_piece(firstPiece) {}

  MoreBytes More() {
    return [this](tag_MEMSTREAM& stream) {
      const std::uint64_t held = m_start + stream.bytes.size();
      const std::size_t count = std::min<std::uint64_t>(m_piece, m_file.Size() - held);
      if (count == 0) return false;
      m_piece = std::min(2 * m_piece, kLargestPiece);
      stream.bytes.resize(stream.bytes.size() + count);
      if (m_file.ReadAt(held, std::span(stream.bytes).last(count))) return true;
      stream.bytes.resize(stream.bytes.size() - count);
      return false;
    };
  }

 private:
  static constexpr std::size_t kLargestPiece = std::size_t{1} << 20;

  const Tavrenna::File& m_file;
  std::uint64_t m_start;
  std::size_t m_piece;
};

ZrmResult ParsePcxHeader(tag_MEMSTREAM& stream, PcxHeader& header, tag_IMAGEREC& page,
                         const MoreBytes& more = nullptr) {
  if (!HasAhead(stream, header.bytes.size(), more) ||
      StreamRead(stream, header.bytes) != header.bytes.size()) {
    return kErrBadData;
  }
  if (header.Get(kBitsPerPixel) != 1 || header.Get(kPlanes) > 1) return kErrNotBitonal;
  return DescribePage({.width = header.Get(kXMax) + 1,
                       .height = header.Get(kYMax) + 1,
                       .horizontalDpi = header.Get(kHorizontalDpi),
                       .verticalDpi = header.Get(kVerticalDpi),
                       .format = kFormatPcx},
                      page);
}

// Decodes `length` bytes, of which `row` takes as many as it has room for. A run that passes the
// end of the line is cut there. False when the data end first.
bool DecodePcxLine(tag_MEMSTREAM& stream, std::size_t length, std::span<std::uint8_t> row,
                   const MoreBytes& more) {
  const auto next = [&] {
    return HasAhead(stream, 1, more) ? ReadStreamByte(stream) : std::nullopt;
  };
  const std::size_t kept = std::min(length, row.size());
  for (std::size_t done = 0; done < length;) {
    auto byte = next();
    std::size_t count = 1;
    if (byte >= kCountMark) {
      count = *byte - kCountMark;
      byte = next();
    }
    if (!byte) return false;
    if (done < kept) std::fill_n(&row[done], std::min(count, kept - done), *byte);
    done += count;
  }
  return true;
}

// Codes rows into a stream. Nothing is certain to be there before FlushPcxBuffer.
class PcxEncoder {
 public:
  explicit PcxEncoder(tag_MEMSTREAM& stream) : m_stream(stream) {}

  void EncodePcxLine(std::span<const std::uint8_t> row) {
    while (!row.empty()) {
      const std::size_t limit = std::min(row.size(), kLongestRun);
      std::size_t count = 1;
      while (count < limit && row[count] == row.front()) ++count;
      PutPcxRun(row.front(), count);
      row = row.subspan(count);
    }
  }

  // False when this write or an earlier one has failed.
  bool FlushPcxBuffer() {
    m_failed |= !StreamWrite(m_stream, m_buffer);
    m_buffer.clear();
    return !m_failed;
  }

 private:
  static constexpr std::size_t kBufferSize = 32767;

  void PutPcxRun(std::uint8_t byte, std::size_t count) {
    if (count > 1 || byte >= kCountMark) PutPcxByte(std::uint8_t(kCountMark | count));
    PutPcxByte(byte);
  }

  void PutPcxByte(std::uint8_t byte) {
    if (m_buffer.size() == kBufferSize) FlushPcxBuffer();
    m_buffer.push_back(byte);
  }

  tag_MEMSTREAM& m_stream;
  std::vector<std::uint8_t> m_buffer;
  bool m_failed = false;
};

// The offset of a page's PCX image in the table at the start of the stream, kErrNoSuchPage or
// kErrBadData.
std::int64_t FindDcxPage(tag_MEMSTREAM& stream, int pageIndex, const MoreBytes& more = nullptr) {
  if (!HasAhead(stream, sizeof kDcxMagic, more) || !StreamSeek(stream, sizeof kDcxMagic)) {
    return kErrBadData;
  }
  for (int page = 0;; ++page) {
    if (!HasAhead(stream, sizeof(std::uint32_t), more)) return kErrBadData;
    const auto offset = ReadStreamU32(stream);
    if (!offset || *offset == 0xFFFFFFFF) return kErrBadData;
    if (*offset == 0) return kErrNoSuchPage;
    if (page == pageIndex) return *offset;
  }
}

// Puts the cursor on the PCX image of a page.
ZrmResult SeekDcxPage(tag_MEMSTREAM& stream, int pageIndex) {
  const std::int64_t offset = FindDcxPage(stream, pageIndex);
  if (offset < 0) return int(offset);
  return StreamSeek(stream, offset) ? kOk : kErrBadData;
}

ZrmResult ReadPcxFrom(tag_MEMSTREAM& stream, tag_ROWSINK& sink, const MoreBytes& more) {
  PcxHeader header;
  tag_IMAGEREC page{};
  if (const ZrmResult result = ParsePcxHeader(stream, header, page, more); result < 0) {
    return result;
  }

  // The width ignores Xmin, so a sound line may be shorter than a row by that much, and no more.
  const std::uint32_t lineLength = header.Get(kBytesPerLine);
  if (lineLength == 0 || lineLength * 8 + header.Get(kXMin) <= header.Get(kXMax)) {
    return kErrBadData;
  }
  std::vector<std::uint8_t> row = NewRowBuffer(page);
  for (int y = 0; y < page.height; ++y) {
    if (!DecodePcxLine(stream, lineLength, row, more)) return kErrBadData;
    if (PutDecodedRow(sink, y, row) == SinkAnswer::kStop) break;
  }
  return kOk;
}

// Where the PCX image of a page of a DCX file on disk starts, or a code.
std::int64_t FindDcxPage(const Tavrenna::File& disk, int pageIndex) {
  constexpr std::size_t kTablePiece = 1024;
  tag_MEMSTREAM table;
  DiskWindow window(disk, 0, kTablePiece);
  const std::int64_t offset = FindDcxPage(table, pageIndex, window.More());
  if (offset >= 0 && std::uint64_t(offset) > disk.Size()) return kErrBadData;
  return offset;
}

// Calls `read` with the bytes of a page's PCX image, which are read as it asks for them.
template <typename Read>
ZrmResult WithDcxPage(const Tavrenna::File& disk, int pageIndex, Read read) {
  constexpr std::size_t kFirstPiece = 64 * 1024;
  const std::int64_t offset = FindDcxPage(disk, pageIndex);
  if (offset < 0) return int(offset);
  tag_MEMSTREAM image;
  DiskWindow window(disk, offset, kFirstPiece);
  return read(image, window.More());
}

}  // namespace

ZrmResult GetPcxInfo(tag_MEMSTREAM& stream, tag_IMAGEREC& page) {
  PcxHeader header;
  return ParsePcxHeader(stream, header, page);
}

ZrmResult ReadPcx(tag_MEMSTREAM& stream, tag_ROWSINK& sink) {
  return ReadPcxFrom(stream, sink, nullptr);
}

ZrmResult GetDcxPageInfo(const Tavrenna::File& disk, int pageIndex, tag_IMAGEREC& page) {
  return WithDcxPage(disk, pageIndex, [&](tag_MEMSTREAM& image, const MoreBytes& more) {
    PcxHeader header;
    return ParsePcxHeader(image, header, page, more);
  });
}

ZrmResult ReadDcxPage(const Tavrenna::File& disk, int pageIndex, tag_ROWSINK& sink) {
  return WithDcxPage(disk, pageIndex, [&](tag_MEMSTREAM& image, const MoreBytes& more) {
    return ReadPcxFrom(image, sink, more);
  });
}

ZrmResult GetDcxPageInfo(tag_MEMSTREAM& stream, int pageIndex, tag_IMAGEREC& page) {
  const ZrmResult result = SeekDcxPage(stream, pageIndex);
  return result < 0 ? result : GetPcxInfo(stream, page);
}

ZrmResult ReadDcxPage(tag_MEMSTREAM& stream, int pageIndex, tag_ROWSINK& sink) {
  const ZrmResult result = SeekDcxPage(stream, pageIndex);
  return result < 0 ? result : ReadPcx(stream, sink);
}

ZrmResult WritePcx(const tag_IMAGEREC& image, tag_MEMSTREAM& stream) {
  PcxHeader header;
  header.Set(kManufacturer, kPcxManufacturer);
  header.Set(kVersion, kVersionWritten);
  header.Set(kEncoding, kRunLengthEncoding);
  header.Set(kBitsPerPixel, 1);
  header.Set(kXMax, image.width - 1);
  header.Set(kYMax, image.height - 1);
  header.Set(kHorizontalDpi, image.horizontalDpi);
  header.Set(kVerticalDpi, image.verticalDpi);
  header.Set(kSecondColour, 0xFFFFFF);
  header.Set(kPlanes, 1);
  header.Set(kBytesPerLine, image.stride);
  header.Set(kPaletteInfo, 1);
  header.Set(kScreenWidth, 1024);
  header.Set(kScreenHeight, 768);
  if (!StreamWrite(stream, header.bytes)) return kErrStreamWrite;

  PcxEncoder encoder(stream);
  for (int y = 0; y < image.height; ++y) encoder.EncodePcxLine({image.Row(y), image.Row(y + 1)});
  return encoder.FlushPcxBuffer() ? kOk : kErrStreamWrite;
}

ZrmResult WriteDcx(const tag_IMAGEREC& image, tag_MEMSTREAM& stream) {
  constexpr HeaderField kMagic{0, 4};
  constexpr HeaderField kFirstOffset{4, 4};
  FixedHeader<kDcxFirstPage> table;
  table.Set(kMagic, kDcxMagic);
  table.Set(kFirstOffset, kDcxFirstPage);
  return StreamWrite(stream, table.bytes) ? WritePcx(image, stream) : kErrStreamWrite;
}

}  // namespace Ostrem
