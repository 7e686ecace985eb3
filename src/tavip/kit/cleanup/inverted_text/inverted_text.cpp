// Thinning the page wipes out ordinary text and cuts lines loose, so what is left in one large
// piece is a candidate box. Each is drawn on a blank sheet and grown back to its true outline.
// If it is smooth, mostly black, and encloses some white, everything within that outline is
// inverted.
#include <algorithm>
#include <bit>
#include <vector>

#include <tavip/kit/cleanup/inverted_text/inverted_text.h>
#include <tavip/kit/cleanup/inverted_text/region_list.h>
#include <tavip/kit/core/fatten.h>
#include <tavip/kit/core/invert.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/runs.h>
#include <tavip/kit/core/seed_fill.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr int kProgressInvertText = 62;
constexpr int kStepStart = 1;
constexpr int kStepThinned = 2;
constexpr int kStepCellsFound = 3;
constexpr int kStepCandidatesFound = 4;
constexpr int kStepCorrecting = 5;
constexpr int kStepBoxDone = 10;

constexpr int kCellSize = 24;

bool IsSolidCell(const tag_IMAGEREC& image, int left, int top) {
  constexpr int kMaxEdgePixels = 59;
  const int right = std::min(left + kCellSize, image.width);
  int black = 0;
  int edges = 0;
  Word row = BlackBits(image.Row(top), left, right);
  for (int y = top + 1; y <= std::min(top + kCellSize, image.height); ++y) {
    const Word below = y < image.height ? BlackBits(image.Row(y), left, right) : 0;
    if (row != 0) {
      black += std::popcount(row);
      edges += std::popcount(row & ~below);
    }
    row = below;
  }
  return black > kCellSize * kCellSize / 2 && edges <= kMaxEdgePixels;
}

bool IsCandidate(const tag_OBJECT& object, int minWidth, int minHeight) {
  constexpr int kMinBlackPercent = 10;
  const tag_RECT box = object.Box();
  const std::int64_t area = std::int64_t{box.Width()} * box.Height();
  return object.longestRunLength >= minWidth && box.Height() >= minHeight &&
         std::int64_t{object.blackCount} * 100 / area >= kMinBlackPercent;
}

ZrmResult FindCandidates(tag_IMAGEREC& thinned, const tag_ROWSET& rows, int minWidth, int minHeight,
                         RegionList& regions) {
  ObjectIterator objects;
  ZrmResult result = InitObjIterBlock(objects, thinned, nullptr, &rows);
  for (tag_OBJECT object; result >= 0 && (result = objects.Next(object)) > 0;) {
    if (IsCandidate(object, minWidth, minHeight)) AppendRegion(regions, object);
  }
  return result;
}

// The lines of a sheet that holds the lines first..last on the grid of cells, with a margin of 30
// pixels or more for the box to grow into. It may reach outside the page.
struct SheetExtent {
  SheetExtent(int first, int last)
      : start((first - (first >= 30 ? 31 : 53)) / kCellSize * kCellSize),
        size(((last + 29) / kCellSize + 1) * kCellSize - start) {}

  int start;
  int size;
};

// One candidate, examined on sheets of its own.
class Box {
 public:
  Box(tag_IMAGEREC& page, const tag_OBJECT& object)
      : m_page(page),
        m_object(object),
        m_columns(object.left, object.right),
        m_rows(object.top, object.bottom) {}

  // Draws the object alone, as it was before thinning.
  ZrmResult Isolate(tag_IMAGEREC& thinned, std::vector<tag_RUNLIST>& runs, int grow) {
    m_shape = NewSheet();
    const ScopedImage ink = NewSheet();
    if (!m_shape || !ink) return std::min(m_shape.Handle(), ink.Handle());
    const ZrmResult drawn = [&] {
      const ScopedRunCache cache(runs);
      return SeedFill(&*m_shape, m_object.left - m_columns.start, m_object.top - m_rows.start,
                      kOpCopy, thinned, m_object, kOpNone);
    }();
    if (drawn < 0) return drawn;
    BlitRect(*ink, 0, 0, m_page, m_columns.start, m_rows.start, m_columns.size, m_rows.size);
    return FattenAndMask(*m_shape, *ink, 2 * grow);
  }

  // 1 when the isolated shape proved to be a box with text, and has been inverted on the page.
  ZrmResult InvertIfItHoldsText() {
    constexpr int kMinMeanThickness = 10;  // less is a picture or large print
    constexpr int kMinBlackPercent = 50;   // less is a frame
    constexpr int kMinEnclosedWhite = 200;
    const std::int64_t black = CountBlack(*m_shape);
    const int edges = CountVertTransitions(*m_shape);
    if (edges == 0 || black / edges < kMinMeanThickness) return 0;

    const ScopedImage outside = NewSheet();
    if (!outside) return outside.Handle();
    if (const ZrmResult result = DrawSurroundings(*outside); result < 0) return result;
    const std::int64_t inside = std::int64_t{m_columns.size} * m_rows.size - CountBlack(*outside);
    if (inside - black < kMinEnclosedWhite || black * 100 / inside < kMinBlackPercent) return 0;
    return XorImageBits(m_page, *outside, m_columns.start, m_rows.start);
  }

 private:
  ScopedImage NewSheet() const { return ScopedImage(NewBlankImage(m_columns.size, m_rows.size)); }

  // Paints black all the white that can be reached from the corner of the sheet.
  ZrmResult DrawSurroundings(tag_IMAGEREC& outside) {
    InvertCore(*m_shape);
    const tag_RECT sheet = WholePage(outside);
    const tag_OBJECT corner{.right = sheet.right, .bottom = sheet.bottom, .longestRunLength = 1};
    return SeedFill(&outside, 0, 0, kOpCopy, *m_shape, corner, kOpWhiten);
  }

  tag_IMAGEREC& m_page;
  tag_OBJECT m_object;
  SheetExtent m_columns;
  SheetExtent m_rows;
  ScopedImage m_shape;
};

ZrmResult InvertBoxes(tag_IMAGEREC& page, tag_IMAGEREC& thinned, const tag_ROWSET& rows,
                      const RegionList& regions, int grow) {
  std::vector<tag_RUNLIST> runs =
      GetRectRunsFromSet(thinned, MakeRect(0, 0, thinned.width, thinned.height - 1), &rows);
  ZrmResult inverted = 0;
  for (const RegionEntry& region : regions) {
    // This one lay inside a box that has been inverted already.
    if (!IsBlackAt(page, region.object.longestRunX, region.object.longestRunY)) continue;
    Box box(page, region.object);
    ZrmResult result = box.Isolate(thinned, runs, grow);
    if (result >= 0) result = box.InvertIfItHoldsText();
    if (result < 0) return result;
    inverted |= result;
    if (Cancelled(page, kProgressInvertText, kStepBoxDone)) return kErrCancelled;
  }
  return inverted;
}

ZrmResult Correct(tag_IMAGEREC& page, const tag_INVERTTEXT& params) {
  const auto cancelled = [&](int step) { return Cancelled(page, kProgressInvertText, step); };
  const int grow = std::max<int>(params.grow, 1);
  if (cancelled(kStepStart)) return kErrCancelled;
  const ScopedImage thinned(CloneImageRecord(page));
  if (!thinned) return thinned.Handle();
  if (const ZrmResult result = Thin(thinned.Handle(), grow, kFattenBox); result < 0) return result;
  if (cancelled(kStepThinned)) return kErrCancelled;

  const std::unique_ptr<tag_ROWSET> rows = NewRowSet(*thinned);
  if (!rows) return kErrNoMemory;
  if (!FindSolidCells(*thinned, *rows)) return 0;
  if (cancelled(kStepCellsFound)) return kErrCancelled;

  RegionList regions;
  const ZrmResult found = FindCandidates(*thinned, *rows, params.minWidth - 2 * grow,
                                         params.minHeight - 2 * grow, regions);
  if (found < 0 || regions.empty()) return found;
  if (cancelled(kStepCandidatesFound) || cancelled(kStepCorrecting)) return kErrCancelled;
  return InvertBoxes(page, *thinned, *rows, regions, grow);
}

}  // namespace

int FindSolidCells(const tag_IMAGEREC& image, tag_ROWSET& rows) {
  constexpr int kReach = 2 * kCellSize;
  int found = 0;
  for (int top = 0; top < image.height; top += kCellSize) {
    int left = 0;
    while (left < image.width && !IsSolidCell(image, left, top)) left += kCellSize;
    if (left >= image.width) continue;
    found = 1;
    const int end = std::min(top + kCellSize + kReach, image.height);
    for (int y = std::max(top - kReach, 0); y < end; ++y) rows.rows[y] = image.Row(y);
  }
  return found;
}

ZrmResult InvertTextCore(tag_IMAGEREC& page, const tag_INVERTTEXT& params) {
  return Guarded([&] { return Correct(page, params); });
}

ZrmResult InvertText(int handle, const tag_INVERTTEXT* params, int /*unused*/) {
  if (!params) return kErrBadArgument;
  return WithWorkImage("InvertText", handle, Access::kReadWrite,
                       [&](tag_IMAGEREC& page) { return InvertTextCore(page, *params); });
}

}  // namespace Ostrem
