// What the strip coders need to know about a page. TIFF files, pda files and memory images all
// hold their pixels in strips; each fills a context from its own kind of header.
#pragma once

#include <algorithm>
#include <cstdint>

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
};

// Where the data of a strip lie in the stream. Neither value is to be trusted.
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

}  // namespace Ostrem
