// A word XORed with itself shifted by one pixel has a set bit wherever the colour changes. Counted
// along the row, the even changes start runs and the odd ones lie just after their ends. So one
// pass of bit counts gives the number of runs, and a second writes each change straight to its
// place: the cost goes by words and runs, never by pixels.
#include <algorithm>
#include <bit>
#include <utility>

#include <tavip/kit/core/runs.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Ostrem {
namespace {

std::vector<tag_RUNLIST>* g_runCache;

// Calls visit(x, changes) for the words of a range that is not empty, and tells whether a run is
// still open after the last of them.
template <typename Visit>
bool ForEachChangeWord(int from, int to, const std::uint8_t* row, Visit visit) {
  Word inRange = kWhiteWord >> (from & 7);
  Word blackBefore = 0;
  for (int x = from & ~7; x < to; x += kWordBits, inRange = kWhiteWord) {
    const Word black = BlackBits(row, x, to) & inRange;
    visit(x, black ^ (black >> 1 | blackBefore));
    blackBefore = black << (kWordBits - 1);
  }
  return blackBefore != 0;
}

TAVIP_HOT_LOOP void WriteRuns(int from, int to, const std::uint8_t* row, tag_RUN* runs) {
  unsigned written = 0;
  const bool open = ForEachChangeWord(from, to, row, [&](int x, Word changes) {
    written += std::popcount(changes);
    // From right to left, because clearing the lowest bit is the quickest way to the next.
    for (unsigned index = written - 1; changes != 0; changes &= changes - 1, --index) {
      const int isEnd = index & 1;
      tag_RUN& run = runs[index / 2];
      (isEnd ? run.end : run.start) = x + kWordBits - 1 - std::countr_zero(changes) - isEnd;
    }
  });
  if (open) runs[written / 2].end = to - 1;
}

// Row `y` as `set` leaves it, or null when there is no such row or no black is left in it.
const std::uint8_t* MaskedRow(const tag_IMAGEREC& image, int y, const tag_ROWSET* set,
                              std::vector<std::uint8_t>& buffer) {
  if (y < 0 || y >= image.height) return nullptr;
  if (!set) return image.Row(y);
  if (!set->Row(y)) return nullptr;
  buffer.assign(image.Row(y), image.Row(y + 1));
  return MaskRowWithSet(buffer.data(), set, y, image.stride) ? buffer.data() : nullptr;
}

}  // namespace

TAVIP_HOT_LOOP int CountRowRuns(int from, int to, const std::uint8_t* row) {
  if (from < 0 || from >= to) return 0;
  int changeCount = 0;
  ForEachChangeWord(from, to, row,
                    [&](int, Word changes) { changeCount += std::popcount(changes); });
  return (changeCount + 1) / 2;
}

int GetRowRuns(int from, int to, tag_RUNLIST& runs, const std::uint8_t* row, int tag) {
  const int count = CountRowRuns(from, to, row);
  runs.assign(count, {.tag = tag});
  if (count > 0) WriteRuns(from, to, row, runs.data());
  return count;
}

int GetRowRunsInRange(const tag_IMAGEREC& image, int from, int to, int y, tag_RUNLIST& runs) {
  if (y < 0 || y >= image.height) {
    runs.clear();
    return 0;
  }
  return GetRowRuns(std::max(from, 0), std::min(to, image.width), runs, image.Row(y), y);
}

int GetRowRunsMasked(const tag_IMAGEREC& image, int from, int to, int y, tag_RUNLIST& runs,
                     const tag_ROWSET* set, std::vector<std::uint8_t>& buffer) {
  const std::uint8_t* row = MaskedRow(image, y, set, buffer);
  return row ? GetRowRuns(std::max(from, 0), std::min(to, image.width), runs, row, y) : 1;
}

std::vector<tag_RUNLIST> GetRectRuns(const tag_IMAGEREC& image, const tag_RECT& rect) {
  return GetRectRunsFromSet(image, rect, nullptr);
}

std::vector<tag_RUNLIST> GetRectRunsFromSet(const tag_IMAGEREC& image, const tag_RECT& rect,
                                            const tag_ROWSET* set) {
  const int from = std::max<int>(rect.left, 0);
  const int to = std::min<int>(rect.right, image.width);
  std::vector<tag_RUNLIST> rows(std::max(rect.Height(), 0));
  std::vector<std::uint8_t> buffer;
  for (int y = rect.top; y <= rect.bottom; ++y) {
    if (const std::uint8_t* row = MaskedRow(image, y, set, buffer)) {
      GetRowRuns(from, to, rows[y - rect.top], row);
    }
  }
  return rows;
}

void PaintRun(tag_IMAGEREC& image, int start, int end, int y, int colour) {
  if (colour != kPaintBlack && colour != kPaintWhite) return;
  if (y < 0 || y >= image.height || start >= image.width || end > image.width) return;
  if (!g_runCache) {
    FillBits(image.Row(y), std::max(start, 0), std::min(end + 1, image.width),
             colour == kPaintBlack ? kBlackByte : kWhiteByte);
    return;
  }
  const std::span<tag_RUN> listed = ScopedRunCache::RunsFrom(start, y);
  if (!listed.empty() && listed.front().start <= end) {
    listed.front().tag = colour == kPaintWhite ? ScopedRunCache::kRunVisited : 0;
  }
}

void PaintRun(tag_IMAGEREC& image, const tag_RUN& run, int colour) {
  PaintRun(image, run.start, run.end, run.tag, colour);
}

ScopedRunCache::ScopedRunCache(std::vector<tag_RUNLIST>& rows)
    : m_previous(std::exchange(g_runCache, &rows)) {}

ScopedRunCache::~ScopedRunCache() {
  g_runCache = m_previous;
}

bool ScopedRunCache::IsActive() {
  return g_runCache != nullptr;
}

std::span<tag_RUN> ScopedRunCache::RunsFrom(int x, int y) {
  if (!g_runCache || y < 0 || y >= std::ssize(*g_runCache)) return {};
  tag_RUNLIST& runs = (*g_runCache)[y];
  return {std::partition_point(runs.begin(), runs.end(),
                               [x](const tag_RUN& run) { return run.end < x; }),
          runs.end()};
}

}  // namespace Ostrem
