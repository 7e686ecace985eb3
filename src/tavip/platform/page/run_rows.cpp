// A transition is a pixel that differs from its left neighbour, so the transitions of 64 pixels are
// the set bits of a word XORed with itself shifted by one. Columns, read from the bottom up, are
// the rows of the page turned clockwise.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include <tavip/platform/page/page_operations.h>
#include <tavip/platform/page/page_struct.h>
#include <tavip/platform/page/run_rows.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Tavrenna {
namespace {

constexpr std::uint64_t kLeftmostBit = std::uint64_t{1} << 63;

// The next 64 pixels, the leftmost in the top bit, with 1 for black and white beyond the row's end.
std::uint64_t LoadPixels(const std::uint8_t* bytes, int pixelsLeft, std::uint64_t white) {
  std::uint64_t word = 0;
  if (pixelsLeft >= 64) {
    std::memcpy(&word, bytes, sizeof word);
    return __builtin_bswap64(word) ^ white;
  }
  std::memcpy(&word, bytes, (pixelsLeft + 7) / 8);
  return (__builtin_bswap64(word) ^ white) & ~(~std::uint64_t{0} >> pixelsLeft);
}

// `positions` has room for width + 1. Returns their number, which is even.
TAVIP_HOT_LOOP std::size_t FindTransitions(const std::uint8_t* row, int width, std::uint64_t white,
                                           std::int32_t* positions) {
  std::size_t count = 0;
  std::uint64_t lastPixel = 0;
  for (int x = 0; x < width; x += 64) {
    const std::uint64_t pixels = LoadPixels(row + x / 8, width - x, white);
    for (std::uint64_t edges = pixels ^ (pixels >> 1 | lastPixel << 63); edges != 0;) {
      const int offset = std::countl_zero(edges);
      positions[count++] = x + offset;
      edges ^= kLeftmostBit >> offset;
    }
    lastPixel = pixels & 1;
  }
  if (lastPixel) positions[count++] = width;
  return count;
}

template <typename Entry>
RunRecords<Entry> RecordRows(const Raster& page) {
  constexpr bool kNarrow = sizeof(Entry) == 2;
  constexpr std::size_t kLeadingEntries = kNarrow ? 1 : 2;
  constexpr std::size_t kClosingEntries = kNarrow ? 3 : 1;
  constexpr std::size_t kLargest = std::numeric_limits<Entry>::max();
  if (static_cast<std::size_t>(page.width) > kLargest) throw PageException(kTavmErrBadSize);

  const std::uint64_t white = page.format == kBitonalPage ? 0 : ~std::uint64_t{0};
  std::vector<std::int32_t> record(kLeadingEntries + page.width + 1 + kClosingEntries);
  RunRecords<Entry> records;
  for (int y = 0; y < page.height; ++y) {
    std::int32_t* const positions = &record[kLeadingEntries];
    const std::size_t count = FindTransitions(page.Row(y), page.width, white, positions);
    std::int32_t* const end = std::fill_n(positions + count, kClosingEntries, page.width);
    const std::size_t bytes = (end - record.data()) * sizeof(Entry);
    if (bytes > kLargest) throw PageException(kTavmErrBadSize);
    record[0] = static_cast<std::int32_t>(bytes);

    records.lineStarts.push_back(records.entries.size());
    records.entries.insert(records.entries.end(), record.data(), end);
  }
  return records;
}

template <typename Entry>
RunRecords<Entry> RecordLines(const Raster& page, bool byColumns) {
  if (!page.format.IsBitonal()) {
    const TavmPagePtr bitonal = Binarize(page, {.type = kThresholdText, .mode = 1});
    return RecordLines<Entry>(ViewPage(bitonal.get()), byColumns);
  }
  if (!byColumns) return RecordRows<Entry>(page);
  const TavmPagePtr turned = ReorientPage(page, {.swapAxes = true, .flipLeftRight = true});
  return RecordRows<Entry>(ViewPage(turned.get()));
}

template <typename Entry>
void PointAtRecords(const Raster& page, std::map<int, RunRecords<Entry>>& known, int code,
                    int lineCount, const void** lines) {
  const bool byColumns = code == kRunColumns16 || code == kRunColumns32;
  if (lineCount > (byColumns ? page.width : page.height)) throw PageException(ERR_BAD_ARGUMENT);
  if (!known.contains(code)) known.emplace(code, RecordLines<Entry>(page, byColumns));

  const RunRecords<Entry>& records = known.at(code);
  for (int line = 0; line < lineCount; ++line) {
    lines[line] = &records.entries[records.lineStarts[line]];
  }
}

}  // namespace

TavStatus TavmGetRunRows(const TavmPageStruct* page, int code, int lineCount, const void** lines) {
  if (!lines || lineCount < 0) return ERR_BAD_ARGUMENT;
  return CatchStatus([&] {
    const Raster pixels = ViewPage(page);
    const std::lock_guard lock(page->runsMutex);
    if (code == kRunRows16 || code == kRunColumns16) {
      PointAtRecords(pixels, page->runs16, code, lineCount, lines);
    } else if (code == kRunRows32 || code == kRunColumns32) {
      PointAtRecords(pixels, page->runs32, code, lineCount, lines);
    } else {
      throw PageException(ERR_BAD_ARGUMENT);
    }
  });
}

}  // namespace Tavrenna
