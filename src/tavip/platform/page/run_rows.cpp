// A transition is a pixel that differs from its left neighbour, so the transitions of 64 pixels are
// the set bits of a word XORed with itself shifted by one. Columns, read from the bottom up, are
// the rows of the page turned clockwise.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <span>

#include <tavip/platform/page/page_operations.h>
#include <tavip/platform/page/page_struct.h>
#include <tavip/platform/page/run_rows.h>
#include <tavip/platform/runtime/hot_loop.h>
#include <tavip/platform/runtime/huge_pages.h>

namespace Tavrenna {
namespace {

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

// Calls visit(x, edges) for the 64 pixels from each x on, with a set bit for each transition. A run
// that reaches the end of the row has one there too, so their number is even.
template <typename Visit>
void ForEachEdgeWord(const std::uint8_t* row, int width, std::uint64_t white, Visit visit) {
  std::uint64_t lastPixel = 0;
  for (int x = 0; x <= width; x += 64) {
    const std::uint64_t pixels = LoadPixels(row + x / 8, width - x, white);
    visit(x, pixels ^ (pixels >> 1 | lastPixel << 63));
    lastPixel = pixels & 1;
  }
}

TAVIP_HOT_LOOP std::size_t CountTransitions(const std::uint8_t* row, int width,
                                            std::uint64_t white) {
  std::size_t count = 0;
  ForEachEdgeWord(row, width, white,
                  [&](int, std::uint64_t edges) { count += std::popcount(edges); });
  return count;
}

// A word's transitions are written from right to left, because the lowest bit is quickest to clear.
template <typename Entry>
TAVIP_HOT_LOOP void ListTransitions(const std::uint8_t* row, int width, std::uint64_t white,
                                    Entry* positions) {
  ForEachEdgeWord(row, width, white, [&](int x, std::uint64_t edges) {
    positions += std::popcount(edges);
    for (Entry* entry = positions; edges != 0; edges &= edges - 1) {
      *--entry = static_cast<Entry>(x + 63 - std::countr_zero(edges));
    }
  });
}

// The transitions are counted first: that costs far less than letting the records grow.
template <typename Entry>
RunRecords<Entry> RecordRows(const Raster& page) {
  constexpr std::size_t kLeadingEntries = RunRows<Entry>::kLeadingEntries;
  constexpr std::size_t kClosingEntries = RunRows<Entry>::kClosingEntries;
  constexpr std::size_t kLargest = std::numeric_limits<Entry>::max();
  if (static_cast<std::size_t>(page.width) > kLargest) throw PageException(kTavmErrBadSize);
  const std::uint64_t white = page.format == kBitonalPage ? 0 : ~std::uint64_t{0};

  RunRecords<Entry> records;
  std::vector<std::size_t>& starts = records.lineStarts;
  starts.resize(page.height + 1);
  for (int y = 0; y < page.height; ++y) {
    const std::size_t size =
        kLeadingEntries + CountTransitions(page.Row(y), page.width, white) + kClosingEntries;
    if (size * sizeof(Entry) > kLargest) throw PageException(kTavmErrBadSize);
    starts[y + 1] = starts[y] + size;
  }

  records.entries = LargeVector<Entry>(starts.back());
  for (int y = 0; y < page.height; ++y) {
    const std::span<Entry> record(&records.entries[starts[y]], starts[y + 1] - starts[y]);
    record.front() = static_cast<Entry>(record.size_bytes());
    ListTransitions(page.Row(y), page.width, white, &record[kLeadingEntries]);
    std::ranges::fill(record.last(kClosingEntries), static_cast<Entry>(page.width));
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
