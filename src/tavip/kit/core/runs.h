// Rows as lists of black runs, the form in which most of the kit's algorithms see a page:
//
//   tag_RUNLIST runs;  // outside the loop, so that rows cost no allocation
//   for (int y = 0; y < page.height; ++y) {
//     GetRowRunsInRange(page, 0, page.width, y, runs);
//     for (const tag_RUN& run : runs) ...
//   }
//
// Ranges are [from, to), and a run that goes on outside the range is cut. Whatever fills a list
// may throw std::bad_alloc, for the entry to catch.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/row_set.h>

namespace Ostrem {

struct tag_RUN {
  std::int32_t start = 0;
  std::int32_t end = 0;  // inclusive
  std::int32_t tag = 0;  // the caller's: often the row

  constexpr int Length() const { return end - start + 1; }

  friend bool operator==(const tag_RUN&, const tag_RUN&) = default;
};

// From left to right.
using tag_RUNLIST = std::vector<tag_RUN>;

// Replaces `runs` by those of a range of `row`, each with `tag`, and returns their number.
int GetRowRuns(int from, int to, tag_RUNLIST& runs, const std::uint8_t* row, int tag = 0);

// Their number alone.
int CountRowRuns(int from, int to, const std::uint8_t* row);

// GetRowRuns on what lies inside the image of a range of row `y`; the runs are tagged with `y`.
int GetRowRunsInRange(const tag_IMAGEREC& image, int from, int to, int y, tag_RUNLIST& runs);

// The same after masking a copy of the row, made in `buffer`, with `set` if there is one.
// Beware: when the mask leaves no black in the row, `runs` is not touched and the result is 1.
int GetRowRunsMasked(const tag_IMAGEREC& image, int from, int to, int y, tag_RUNLIST& runs,
                     const tag_ROWSET* set, std::vector<std::uint8_t>& buffer);

// A list for each of the rows top..bottom, of the columns left..right - 1, tagged with 0.
std::vector<tag_RUNLIST> GetRectRuns(const tag_IMAGEREC& image, const tag_RECT& rect);
std::vector<tag_RUNLIST> GetRectRunsFromSet(const tag_IMAGEREC& image, const tag_RECT& rect,
                                            const tag_ROWSET* set);

// True when the columns start..end of row `y` all lie in the image.
inline bool RunInsideImage(const tag_IMAGEREC& image, int start, int end, int y) {
  return image.Contains(start, y) && image.Contains(end, y);
}

// Colours of PaintRun.
inline constexpr int kPaintWhite = 0;
inline constexpr int kPaintBlack = 1;

// Paints the columns start..end of row `y`. A run that ends more than one pixel right of the image
// is ignored altogether. The second form takes the row from the run's tag.
void PaintRun(tag_IMAGEREC& image, int start, int end, int y, int colour);
void PaintRun(tag_IMAGEREC& image, const tag_RUN& run, int colour);

// Lends the seed fill the runs of its source, a list for each row from row 0 on, so that it need
// not search the pixels. While the scope lasts PaintRun paints no pixels: it sets the tag of the
// listed run to kRunVisited for white and back to 0 for black.
class [[nodiscard]] ScopedRunCache {
 public:
  static constexpr int kRunVisited = 1;

  explicit ScopedRunCache(std::vector<tag_RUNLIST>& rows);
  ScopedRunCache(const ScopedRunCache&) = delete;
  ScopedRunCache& operator=(const ScopedRunCache&) = delete;
  ~ScopedRunCache();

  static bool IsActive();

  // The cached runs of row `y` that end at or right of column `x`.
  static std::span<tag_RUN> RunsFrom(int x, int y);

 private:
  std::vector<tag_RUNLIST>* m_previous;
};

}  // namespace Ostrem
