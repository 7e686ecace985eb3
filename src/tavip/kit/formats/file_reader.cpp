#include <array>

#include <tavip/kit/formats/bmp.h>
#include <tavip/kit/formats/byte_order.h>
#include <tavip/kit/formats/file_reader.h>
#include <tavip/kit/formats/image_files.h>
#include <tavip/kit/formats/pcx.h>
#include <tavip/kit/formats/pda.h>
#include <tavip/kit/formats/tiff.h>
#include <tavip/kit/formats/tiff_directory.h>

namespace Ostrem {
namespace {

ZrmResult DescribeStreamPage(tag_MEMSTREAM& stream, int format, int pageIndex, tag_IMAGEREC& page) {
  if (pageIndex < 0) return kErrBadArgument;
  if (format == kFormatTiff) return GetTiffPageInfo(stream, pageIndex, page);
  if (format == kFormatDcx) return GetDcxPageInfo(stream, pageIndex, page);
  if (format == kFormatPda) return GetPdaInfo(stream, pageIndex, page);
  if (pageIndex > 0) return kErrBadArgument;
  stream.position = 0;
  return format == kFormatBmp ? GetBmpInfo(stream, page) : GetPcxInfo(stream, page);
}

ZrmResult ReadStreamPage(tag_MEMSTREAM& stream, int format, int pageIndex, tag_ROWSINK& sink) {
  if (format == kFormatTiff) return ReadTiffPage(stream, pageIndex, sink);
  if (format == kFormatDcx) return ReadDcxPage(stream, pageIndex, sink);
  if (format == kFormatPda) return ReadPda(stream, pageIndex, sink);
  stream.position = 0;
  return format == kFormatBmp ? ReadBmp(stream, sink) : ReadPcx(stream, sink);
}

ZrmResult CountPages(tag_MEMSTREAM& stream, int format, tag_IMAGEREC& lastPage) {
  const auto tiff = format == kFormatTiff ? TiffFile::Open(stream) : std::nullopt;
  for (int count = 0; count < kMostPagesCounted; ++count) {
    const ZrmResult result = tiff ? GetTiffPageInfo(*tiff, stream, count, lastPage)
                                  : DescribeStreamPage(stream, format, count, lastPage);
    if (result < 0) return count == 0 ? result : count;
  }
  return kMostPagesCounted;
}

}  // namespace

ZrmResult DetectStreamFormat(const tag_MEMSTREAM& stream) {
  const auto startsWith = [&](std::uint8_t first, std::uint8_t second) {
    return MatchBytes(stream, 0, std::array{first, second});
  };
  const std::uint8_t firstByte = StreamByte(stream, 0);
  if (startsWith('B', 'M')) return kFormatBmp;
  if (firstByte == kPcxManufacturer) return kFormatPcx;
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
