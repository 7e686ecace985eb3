/*
 * Reads and writes one-page files made of a digit header, counted records and a trailer. Reading
 * checks the trailer and header first, which leaves the cursor on the first record, then pushes
 * the record data together in the stream so that the strip decoder sees one unbroken strip.
 * Writing goes the other way: the whole page is coded into a separate stream, then cut into
 * records. Both directions convert between pixels and stored units with a single whole factor, the
 * units per pixel.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include <fmt/core.h>

#include <tavip/kit/formats/pda.h>
#include <tavip/kit/formats/strips.h>

namespace Ostrem {
namespace {

constexpr unsigned kUnitsPerInch = 1200;
constexpr unsigned kLargestSize = 99999;
// The factor has two digits, so 13 dpi (1200 / 13 = 92) can be stored, but 12 dpi would need 100.
constexpr unsigned kLargestFactor = 99;

// The codings of the digits '0' to '2', which the pda format codes follow in the same order.
constexpr std::array<int, 3> kCodings{kFormatTiff, kFormatTiffT4, kFormatTiffT6};

constexpr std::size_t kWidthOffset = 11;
constexpr std::size_t kHeightOffset = 16;
constexpr std::size_t kSizeDigits = 5;
constexpr std::size_t kFactorDigits = 2;
constexpr std::size_t kShortHeaderLineFeed = 25;  // the long form has one character more

constexpr std::size_t kCountDigits = 4;
// With its four count digits, a full record takes 1024 bytes.
constexpr std::size_t kRecordBytes = 1020;
constexpr std::array<std::uint8_t, 2> kTrailer{0x0B, 0x0C};

// The decimal number that a field starts with, after any blanks; nothing when there is none.
std::optional<std::uint32_t> ReadDecimal(const tag_MEMSTREAM& stream, std::size_t offset,
                                         std::size_t length) {
  std::optional<std::uint32_t> value;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t character = StreamByte(stream, offset + i);
    // Blanks are skipped only before the first digit; a later one ends the number, so "  12 "
    // gives 12.
    if (character == ' ' && !value) continue;
    if (character < '0' || character > '9') break;
    value = value.value_or(0) * 10 + (character - '0');
  }
  return value;
}

// Fills the context and leaves the cursor on the first record.
ZrmResult ParsePdaHeader(tag_CODECCTX& context, int pageIndex) {
  tag_MEMSTREAM& stream = context.stream;
  if (pageIndex != 0) return kErrBadArgument;
  if (!StreamSeek(stream, kTrailer.size(), SeekOrigin::kBackFromEnd) ||
      !MatchBytes(stream, StreamTell(stream), kTrailer)) {
    return kErrBadData;
  }

  // A character below '0' wraps round to a huge unsigned value, so the one comparison with the
  // table size refuses it too.
  const unsigned codingDigit = StreamByte(stream, 0) - '0';
  if (codingDigit >= kCodings.size() || StreamByte(stream, 1) == '\n') return kErrBadData;

  std::size_t lineFeed = kShortHeaderLineFeed;
  if (StreamByte(stream, lineFeed) != '\n') ++lineFeed;
  if (StreamByte(stream, lineFeed) != '\n' || !StreamSeek(stream, std::int64_t(lineFeed) + 1)) {
    return kErrBadData;
  }
  const std::uint8_t bitOrder = StreamByte(stream, lineFeed - 1);
  // The factor and the bit order are found by counting back from the line feed, which suits both
  // header lengths: columns 22 to 24 in the short form, 23 to 25 in the long one. A missing factor
  // becomes 0 and is refused before anything is divided by it.
  const unsigned factor =
      ReadDecimal(stream, lineFeed - 1 - kFactorDigits, kFactorDigits).value_or(0);
  if ((bitOrder != '0' && bitOrder != '1') || factor == 0) return kErrBadData;

  context.coding = kCodings[codingDigit];
  context.whiteIsZero = true;
  context.bitOrderReversed = bitOrder == '1';
  // With factor 6, a stored width of 10368 gives 1728 pixels, and the resolution is 1200 / 6 = 200
  // dpi.
  const auto pixels = [&](std::size_t offset) {
    return ReadDecimal(stream, offset, kSizeDigits).value_or(0) / factor;
  };
  return DescribePage({.width = pixels(kWidthOffset),
                       .height = pixels(kHeightOffset),
                       .horizontalDpi = kUnitsPerInch / factor,
                       .verticalDpi = kUnitsPerInch / factor,
                       .format = kFormatPda + int(codingDigit)},
                      context.page);
}

// Moves the data of the records at the cursor together; nothing when a record is malformed.
std::optional<Strip> GatherRecords(tag_MEMSTREAM& stream) {
  Strip data{.offset = std::uint32_t(StreamTell(stream))};
  // Tested only where a record would start, so the same byte within a record's data does not end
  // the loop.
  while (StreamByte(stream, StreamTell(stream)) != kTrailer.front()) {
    const std::size_t record = StreamTell(stream);
    const auto count = ReadDecimal(stream, record, kCountDigits);
    if (!count || !StreamSeek(stream, kCountDigits + *count, SeekOrigin::kCursor)) {
      return std::nullopt;
    }
    // The target always lies before the source and ends before the next record, whose count is
    // therefore still intact. With records of 1020 and 10 bytes from offset 26, the data move from
    // 30 to 26 and from 1054 to 1046.
    StreamMove(stream, data.offset + data.byteCount, record + kCountDigits, *count);
    data.byteCount += *count;
  }
  return data;
}

bool WriteText(tag_MEMSTREAM& stream, const std::string& text) {
  return StreamWrite(stream, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool WriteRecords(tag_MEMSTREAM& stream, std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    const std::size_t count = std::min(data.size(), kRecordBytes);
    // 2050 bytes become records counted "1020", "1020" and "0010".
    if (!WriteText(stream, fmt::format("{:04}", count)) ||
        !StreamWrite(stream, data.first(count))) {
      return false;
    }
    data = data.subspan(count);
  }
  return true;
}

}  // namespace

ZrmResult GetPdaInfo(tag_MEMSTREAM& stream, int pageIndex, tag_IMAGEREC& page) {
  tag_CODECCTX context{.stream = stream};
  const ZrmResult result = ParsePdaHeader(context, pageIndex);
  if (result == kOk) page = context.page;
  return result;
}

ZrmResult ReadPda(tag_MEMSTREAM& stream, int pageIndex, tag_ROWSINK& sink) {
  tag_CODECCTX context{.stream = stream};
  if (const ZrmResult result = ParsePdaHeader(context, pageIndex); result < 0) return result;
  const auto data = GatherRecords(stream);
  if (!data || data->byteCount == 0) return kErrBadData;
  return ReadStrips(context, {&*data, 1}, sink);
}

ZrmResult WritePda(const tag_IMAGEREC& image, tag_MEMSTREAM& stream, int format) {
  if (!IsPdaFormat(format)) return kErrBadData;
  // Only the vertical resolution is used. The division drops the remainder, so 96 dpi gives factor
  // 12 and reads back as 100 dpi. Above 1200 dpi the factor is 0 and is refused below.
  const unsigned factor = image.verticalDpi != 0 ? kUnitsPerInch / image.verticalDpi : 0;
  const unsigned width = image.width * factor;
  const unsigned height = image.height * factor;
  if (factor == 0 || factor > kLargestFactor || std::max(width, height) > kLargestSize) {
    return kErrBadArgument;
  }

  const int codingDigit = format - kFormatPda;
  tag_MEMSTREAM data;
  // Coded into its own stream first, so a failure here leaves the output untouched.
  if (const ZrmResult result = WriteWholeStrip(image, data, kCodings[codingDigit]); result < 0) {
    return result;
  }
  if (format == kFormatPda) {
    for (std::uint8_t& byte : data.bytes) byte = ~byte;  // black is stored as 1
  }

  // A page of 1728 by 2200 pixels at 200 dpi with coding digit 2 gives "2", ten zeros, "10368",
  // "13200", "0", "06" and "0": 25 characters, which puts the line feed at kShortHeaderLineFeed.
  // The last "0" says that the bit order is not reversed.
  const std::string header =
      fmt::format("{}0000000000{:05}{:05}0{:02}0\n", codingDigit, width, height, factor);
  const bool written = WriteText(stream, header) && WriteRecords(stream, data.bytes) &&
                       StreamWrite(stream, kTrailer);
  return written ? kOk : kErrStreamWrite;
}

}  // namespace Ostrem
