// Only two rows of runs are kept. Each run of the new row joins the object of the first run above
// that it touches, and the objects of any further ones are merged into that. An object that got no
// run in the latest row is finished.
//
// Objects live in a table whose freed entries are reused last-in first-out, and finished objects
// are handed out in table order; callers that erase as they go depend on that order.
//
// Runs name their object through a label, and a merge just points one label at another, so a row
// costs the same however many merges it brings. After each row the labels are resolved to entries.
#include <algorithm>
#include <climits>
#include <span>
#include <utility>
#include <vector>

#include <tavip/kit/core/entry.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/runs.h>

namespace Ostrem {
namespace {

constexpr int kRowsPerReport = 500;
constexpr int kNoObject = -1;

// Adds what `filter` leaves of `run` to `kept`.
void FilterRun(const tag_RUN& run, const tag_OBJFILTER& filter, tag_RUNLIST& kept) {
  if (run.Length() < filter.minRunLength) return;
  if (filter.maxRunLength <= 0 || run.Length() <= filter.maxRunLength) return kept.push_back(run);
  if (filter.endPieceLength <= 0) return;
  if (run.Length() > 2 * filter.maxRunLength) {
    const int middle = (run.start + run.end) / 2;
    FilterRun({run.start, middle}, filter, kept);
    FilterRun({middle + 1, run.end}, filter, kept);
  } else {
    kept.push_back({run.start, std::min(run.start + filter.endPieceLength, run.end)});
    kept.push_back({std::max(run.end - filter.endPieceLength, run.start), run.end});
  }
}

bool IsLargeEnough(const tag_OBJECT& object, const tag_OBJFILTER& filter) {
  const int width = object.right - object.left;
  const int height = object.bottom - object.top;
  return width >= filter.minWidth && height >= filter.minHeight &&
         width + height >= filter.minWidthPlusHeight;
}

tag_OBJECT ObjectOfRun(const tag_RUN& run, int y) {
  const auto start = static_cast<std::int16_t>(run.start);
  const auto row = static_cast<std::int16_t>(y);
  return {.left = start,
          .top = row,
          .right = static_cast<std::int16_t>(run.end),
          .bottom = row,
          .blackCount = static_cast<std::uint32_t>(run.Length()),
          .runCount = 1,
          .longestRunX = start,
          .longestRunY = row,
          .longestRunLength = static_cast<std::int16_t>(run.Length())};
}

void Absorb(tag_OBJECT& object, const tag_OBJECT& other) {
  object.left = std::min(object.left, other.left);
  object.top = std::min(object.top, other.top);
  object.right = std::max(object.right, other.right);
  object.bottom = std::max(object.bottom, other.bottom);
  object.blackCount += other.blackCount;
  object.runCount += other.runCount;
  if (other.longestRunLength > object.longestRunLength) {
    object.longestRunX = other.longestRunX;
    object.longestRunY = other.longestRunY;
    object.longestRunLength = other.longestRunLength;
  }
}

// The objects that are still growing or have yet to be handed out.
class ObjectTable {
 public:
  explicit ObjectTable(const tag_OBJFILTER& filter)
      : m_maxWidth(filter.maxWidth != 0 ? filter.maxWidth : INT_MAX),
        m_maxHeight(filter.maxHeight != 0 ? filter.maxHeight : INT_MAX) {}

  // Connects the runs of row `y` with those `above`. On entry the tags of `above`, and afterwards
  // those of `runs`, are the entry of the run's object, or kNoObject when that has been closed.
  void AddRow(tag_RUNLIST& runs, const tag_RUNLIST& above, int y) {
    m_scan = 0;
    m_labels.resize(m_objects.size());
    for (int entry = 0; entry < std::ssize(m_labels); ++entry) m_labels[entry] = ~entry;

    auto first = above.begin();
    for (tag_RUN& run : runs) {
      while (first != above.end() && first->end < run.start - 1) ++first;
      run.tag = Connect(run, {first, above.end()}, y);
    }
    for (tag_RUN& run : runs) {
      const int root = OpenRoot(run.tag);
      run.tag = root == kNoObject ? kNoObject : EntryOf(root);
    }
  }

  // Takes out the next object that cannot grow after row `y`; null when there is none left.
  const tag_OBJECT* TakeFinished(int y) {
    const auto finished = std::find_if(m_lastRows.begin() + m_scan, m_lastRows.end(),
                                       [y](int lastRow) { return lastRow < y; });
    m_scan = static_cast<int>(finished - m_lastRows.begin());
    if (finished == m_lastRows.end()) return nullptr;
    Free(m_scan);
    return &m_objects[m_scan];
  }

 private:
  static constexpr int kFreeEntry = INT_MAX;
  static constexpr int kClosedEntry = INT_MIN;

  // Gives `run` an object and returns its label. `above` starts with the first run it may touch.
  int Connect(const tag_RUN& run, std::span<const tag_RUN> above, int y) {
    const auto touches = [&](auto other) {
      return other != above.end() && other->start <= run.end + 1;
    };
    auto other = above.begin();
    int label = touches(other) ? OpenRoot(other++->tag) : kNoObject;
    if (label == kNoObject) {
      label = Start(ObjectOfRun(run, y));
    } else {
      Grow(EntryOf(label), ObjectOfRun(run, y));
    }
    for (; touches(other) && !IsClosed(EntryOf(label)); ++other) {
      const int otherLabel = OpenRoot(other->tag);
      if (otherLabel != kNoObject && otherLabel != label) Merge(label, otherLabel);
    }
    return label;
  }

  // The entry may have been freed earlier in this row, so the object needs a label of its own.
  int Start(const tag_OBJECT& object) {
    if (m_freeEntries.empty()) {
      m_freeEntries.push_back(static_cast<int>(m_objects.size()));
      m_objects.emplace_back();
      m_lastRows.push_back(kFreeEntry);
    }
    const int entry = m_freeEntries.back();
    m_freeEntries.pop_back();
    m_objects[entry] = object;
    NoteGrowth(entry);
    m_labels.push_back(~entry);
    return static_cast<int>(m_labels.size()) - 1;
  }

  void Grow(int entry, const tag_OBJECT& part) {
    Absorb(m_objects[entry], part);
    NoteGrowth(entry);
  }

  void Merge(int label, int otherLabel) {
    Grow(EntryOf(label), m_objects[EntryOf(otherLabel)]);
    Free(EntryOf(otherLabel));
    m_labels[otherLabel] = label;
  }

  void NoteGrowth(int entry) {
    tag_OBJECT& object = m_objects[entry];
    if (object.right - object.left > m_maxWidth) object.flags |= kObjectTooWide;
    if (object.bottom - object.top > m_maxHeight) object.flags |= kObjectTooTall;
    m_lastRows[entry] = object.flags != 0 ? kClosedEntry : object.bottom;
  }

  void Free(int entry) {
    m_lastRows[entry] = kFreeEntry;
    m_freeEntries.push_back(entry);
  }

  // The label that now stands for the object of `label`, or kNoObject when that is closed.
  int OpenRoot(int label) {
    if (label == kNoObject) return kNoObject;
    int root = label;
    while (m_labels[root] >= 0) root = m_labels[root];
    while (label != root) label = std::exchange(m_labels[label], root);
    return IsClosed(EntryOf(root)) ? kNoObject : root;
  }

  int EntryOf(int root) const { return ~m_labels[root]; }
  bool IsClosed(int entry) const { return m_lastRows[entry] == kClosedEntry; }

  int m_maxWidth;
  int m_maxHeight;
  std::vector<tag_OBJECT> m_objects;
  std::vector<int> m_lastRows;  // each object's bottom, kept apart to make the scan quick
  std::vector<int> m_freeEntries;
  std::vector<int> m_labels;  // another label, or the complement of an entry
  int m_scan = 0;
};

}  // namespace

class ObjectIterator::Walk {
 public:
  Walk(tag_IMAGEREC& image, const tag_RECT& area, const tag_ROWSET* set,
       const tag_OBJFILTER& filter)
      : m_image(image),
        m_area(area),
        m_set(set),
        m_filter(filter),
        m_table(filter),
        m_row(area.top - 1) {}

  ZrmResult Next(tag_OBJECT& object) {
    while (ImageIsIntact()) {
      while (const tag_OBJECT* finished = m_table.TakeFinished(m_row)) {
        if (!IsLargeEnough(*finished, m_filter)) continue;
        object = *finished;
        return 1;
      }
      if (++m_rowsCounted % kRowsPerReport == 0) {
        if (Cancelled(m_image, kProgressObjects, 1)) return kErrCancelled;
        if (!ImageIsIntact()) break;
      }
      if (m_row > m_area.bottom) return 0;
      ++m_row;
      std::swap(m_runs, m_above);
      ExtractRuns();
      m_table.AddRow(m_runs, m_above, m_row);
    }
    return kErrBadHandle;
  }

 private:
  // False once the image has been deleted, or replaced by one that does not hold the area.
  bool ImageIsIntact() const {
    return m_image.pixels && m_area.right < m_image.width && m_area.bottom < m_image.height;
  }

  // The row below the area has no runs, which finishes every object.
  void ExtractRuns() {
    m_runs.clear();
    if (m_row > m_area.bottom) return;
    GetRowRunsMasked(m_image, m_area.left, m_area.right + 1, m_row, m_runs, m_set, m_rowBuffer);
    std::uint32_t black = 0;
    for (const tag_RUN& run : m_runs) black += run.Length();
    m_image.blackRunCounter += black;

    if (m_filter.minRunLength <= 0 && m_filter.maxRunLength <= 0) return;
    std::swap(m_runs, m_unfiltered);
    m_runs.clear();
    for (const tag_RUN& run : m_unfiltered) FilterRun(run, m_filter, m_runs);
  }

  tag_IMAGEREC& m_image;
  tag_RECT m_area;
  const tag_ROWSET* m_set;
  tag_OBJFILTER m_filter;
  ObjectTable m_table;
  int m_row;
  int m_rowsCounted = 0;
  tag_RUNLIST m_runs;
  tag_RUNLIST m_above;
  tag_RUNLIST m_unfiltered;
  std::vector<std::uint8_t> m_rowBuffer;
};

ObjectIterator::ObjectIterator() = default;
ObjectIterator::ObjectIterator(ObjectIterator&&) noexcept = default;
ObjectIterator& ObjectIterator::operator=(ObjectIterator&&) noexcept = default;
ObjectIterator::~ObjectIterator() = default;

ZrmResult ObjectIterator::Next(tag_OBJECT& object) {
  if (!m_walk) return 0;
  const ZrmResult result = Guarded([&] { return m_walk->Next(object); });
  if (result != 1) m_walk.reset();
  return result;
}

ZrmResult InitObjIterBlock(ObjectIterator& iterator, tag_IMAGEREC& image, const tag_RECT* rect,
                           const tag_ROWSET* set, const tag_OBJFILTER* filter) {
  iterator.m_walk.reset();
  if (!image.pixels) return kErrBadArgument;
  tag_RECT area = rect ? *rect : WholePage(image);
  ClipRectToImage(image, area);
  image.blackRunCounter = 0;
  return Guarded([&] {
    iterator.m_walk = std::make_unique<ObjectIterator::Walk>(image, area, set,
                                                             filter ? *filter : tag_OBJFILTER{});
    return kOk;
  });
}

}  // namespace Ostrem
