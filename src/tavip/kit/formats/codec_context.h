// What the strip coders need to know about a page. TIFF files, pda files and memory images all
// hold their pixels in strips; each fills a context from its own kind of header.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/formats/file_format.h>
#include <tavip/kit/formats/mem_stream.h>
#include <tavip/kit/formats/row_sink.h>

namespace Ostrem {

inline constexpr std::uint32_t kAllRows = 0xFFFFFFFF;

struct tag_CODECCTX {
  tag_MEMSTREAM& stream;
  tag_IMAGEREC page{};            // size and resolution of the page being read; no pixels
  int coding = kFormatTiff;       // one of the four TIFF format codes
  bool whiteIsZero = false;       // in raw data; in fax data, that "white" runs are white
  bool bitOrderReversed = false;  // a byte's first pixel is its least significant bit
  std::uint32_t rowsPerStrip = kAllRows;
  // The stream may hold only the strip being read, not the whole file: then these say where its
  // first byte lies in the file, and how long the file is.
  std::uint64_t streamStart = 0;
  std::optional<std::uint64_t> fileSize;
};

// Where the data of a strip lie in the file. Neither value is to be trusted.
struct Strip {
  std::uint32_t index = 0;
  std::uint32_t offset = 0;
  std::uint32_t byteCount = 0;
};

// The rows from `first` up to, but without, `end`.
struct RowSpan {
  int first;
  int end;
};

inline RowSpan RowsOfStrip(const tag_CODECCTX& context, std::uint32_t index, int height) {
  const auto startOf = [&](std::uint64_t strip) {
    return int(std::min<std::uint64_t>(strip * context.rowsPerStrip, height));
  };
  return {startOf(index), startOf(std::uint64_t{index} + 1)};
}

// The bytes from a strip's start to the end of the file; nothing when it starts beyond the end.
inline std::optional<std::uint64_t> BytesToFileEnd(const tag_CODECCTX& context,
                                                   const Strip& strip) {
  const std::uint64_t size = context.fileSize.value_or(context.stream.bytes.size());
  if (strip.offset > size) return std::nullopt;
  return size - strip.offset;
}

// Puts the stream's cursor on a strip's first byte; false when the file has no such byte.
inline bool SeekStrip(const tag_CODECCTX& context, const Strip& strip) {
  return BytesToFileEnd(context, strip) && strip.offset >= context.streamStart &&
         StreamSeek(context.stream, std::int64_t(strip.offset - context.streamStart));
}

// The most bytes that reading a strip looks at: those it claims, as far as the file goes, and no
// more than its rows can need. No coding needs two bytes a pixel; the bound keeps the work in
// proportion to the page when thousands of strips all claim the same large piece of a file.
// Writers that do not know the byte count in advance leave it 0, which claims the rest of the file.
inline std::uint64_t StripBytesRead(const tag_CODECCTX& context, const Strip& strip) {
  constexpr std::uint64_t kFillBytesPerRow = 1024;
  const std::uint64_t available = BytesToFileEnd(context, strip).value_or(0);
  const std::uint64_t claimed = strip.byteCount != 0 ? strip.byteCount : available;
  const RowSpan rows = RowsOfStrip(context, strip.index, context.page.height);
  const std::uint64_t most = std::uint64_t(rows.end - rows.first) *
                             (2 * std::uint64_t(context.page.width) + kFillBytesPerRow);
  return std::min({claimed, available, most});
}

}  // namespace Ostrem
