// Both symbologies give themselves away by one connected black shape. The solid L of a Data Matrix
// spans the whole symbol, whose rows and columns are far busier than those of a letter. The inner
// ring of an Aztec bull's-eye stands free, with one dot in its middle.
#include <algorithm>
#include <cstdint>
#include <span>

#include <tavip/platform/barcode/matrix_search.h>
#include <tavip/platform/page/binarize.h>
#include <tavip/platform/page/run_rows.h>

namespace Tavrenna {
namespace {

constexpr int kMinDataMatrixSide = 16;  // Eight modules of two pixels.
constexpr int kMaxDataMatrixAspect = 5;
constexpr int kMinRunsPerLine = 2;
constexpr int kQuietZoneShare = 5;  // A fifth of the shorter side.

constexpr int kRingModules = 5;
constexpr int kMinRingSide = 2 * kRingModules - 1;
constexpr int kMaxAztecModules = 151;

constexpr int kMaxPagesCovered = 4;

struct Box {
  int left, top, right, bottom;  // Right and bottom lie beyond it.

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The transitions of each row or column of a bitonal page.
class Lines {
 public:
  Lines(const TavmPageStruct* page, int code, int count) : m_records(count) {
    ThrowIfFailed(TavmGetRunRows(page, code, count, m_records.data()));
  }

  int Count() const { return static_cast<int>(m_records.size()); }

  std::span<const std::int32_t> operator[](int line) const {
    const auto* record = static_cast<const std::int32_t*>(m_records[line]);
    return {record + 2, record[0] / sizeof(std::int32_t) - 3};
  }

  // The black runs of a line that start at `from` or later and before `to`.
  int RunsStarting(int line, int from, int to) const {
    const auto transitions = (*this)[line];
    const auto startsBefore = [&](int position) {
      return (std::ranges::lower_bound(transitions, position) - transitions.begin() + 1) / 2;
    };
    return startsBefore(to) - startsBefore(from);
  }

 private:
  std::vector<const void*> m_records;
};

// The bounding boxes of the 8-connected black shapes, by union-find over the runs.
class Shapes {
 public:
  explicit Shapes(const Lines& rows) {
    std::vector<Run> above, current;
    for (int y = 0; y < rows.Count(); ++y) {
      const auto transitions = rows[y];
      auto first = above.begin();
      for (std::size_t i = 0; i < transitions.size(); i += 2) {
        const int start = transitions[i], end = transitions[i + 1];
        while (first != above.end() && first->end < start) ++first;
        const auto last =
            std::find_if(first, above.end(), [&](Run run) { return run.start > end; });
        current.push_back({start, end, Add({start, y, end, y + 1}, {first, last})});
      }
      above.swap(current);
      current.clear();
    }
  }

  std::vector<Box> Boxes() const {
    std::vector<Box> boxes;
    for (int shape = 0; shape < std::ssize(m_boxes); ++shape) {
      if (m_parents[shape] == shape) boxes.push_back(m_boxes[shape]);
    }
    return boxes;
  }

 private:
  struct Run {
    int start, end, shape;
  };

  int Add(const Box& run, std::span<const Run> touched) {
    if (touched.empty()) {
      m_boxes.push_back(run);
      return m_parents.emplace_back(m_parents.size());
    }
    const int shape = Root(touched.front().shape);
    Grow(m_boxes[shape], run);
    for (const Run& other : touched.subspan(1)) {
      const int root = Root(other.shape);
      Grow(m_boxes[shape], m_boxes[root]);
      m_parents[root] = shape;
    }
    return shape;
  }

  int Root(int shape) {
    while (m_parents[shape] != shape) shape = m_parents[shape] = m_parents[m_parents[shape]];
    return shape;
  }

  static void Grow(Box& box, const Box& other) {
    box = {std::min(box.left, other.left), std::min(box.top, other.top),
           std::max(box.right, other.right), std::max(box.bottom, other.bottom)};
  }

  std::vector<Box> m_boxes;
  std::vector<int> m_parents;
};

class Search {
 public:
  explicit Search(const Raster& page)
      : m_bitonal(Binarize(page, {.type = kThresholdBarcode})),
        m_rows(m_bitonal.get(), kRunRows32, page.height),
        m_columns(m_bitonal.get(), kRunColumns32, page.width) {}

  MatrixCandidates Run() const {
    MatrixCandidates found;
    for (const Box& box : Shapes(m_rows).Boxes()) {
      if (IsBusy(box)) found.dataMatrix.push_back(WithQuietZone(box));
      if (IsRingWithDot(box)) found.aztec.push_back(LargestAztecAround(box));
    }
    Limit(found.dataMatrix);
    Limit(found.aztec);
    return found;
  }

 private:
  int RunsInRow(const Box& box, int y) const { return m_rows.RunsStarting(y, box.left, box.right); }
  int RunsInColumn(const Box& box, int x) const {
    return m_columns.RunsStarting(x, m_rows.Count() - box.bottom, m_rows.Count() - box.top);
  }

  bool IsBusy(const Box& box) const {
    const int shorter = std::min(box.Width(), box.Height());
    const int longer = std::max(box.Width(), box.Height());
    if (shorter < kMinDataMatrixSide || longer > shorter * kMaxDataMatrixAspect) return false;

    constexpr int kSamples = 8;
    int across = 0, down = 0;
    for (int sample = 0; sample < kSamples; ++sample) {
      across += RunsInRow(box, box.top + box.Height() * (2 * sample + 1) / (2 * kSamples));
      down += RunsInColumn(box, box.left + box.Width() * (2 * sample + 1) / (2 * kSamples));
    }
    return std::min(across, down) >= kSamples * kMinRunsPerLine;
  }

  bool IsRingWithDot(const Box& box) const {
    if (box.Width() < kMinRingSide ||
        std::abs(box.Width() - box.Height()) > box.Width() / kRingModules) {
      return false;
    }
    // A turned ring's box also holds the corners of the next ring.
    const auto crossesRingAndDot = [](int runs) { return runs >= 3 && runs <= 5; };
    const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    return crossesRingAndDot(RunsInRow(box, y)) && crossesRingAndDot(RunsInColumn(box, x));
  }

  Rectangle WithQuietZone(const Box& box) const {
    const int zone = std::min(box.Width(), box.Height()) / kQuietZoneShare;
    const int left = std::max(box.left - zone, 0), top = std::max(box.top - zone, 0);
    return {left, top, std::min(box.right + zone, m_columns.Count()) - left,
            std::min(box.bottom + zone, m_rows.Count()) - top};
  }

  Rectangle LargestAztecAround(const Box& ring) const {
    const int x = (ring.left + ring.right) / 2, y = (ring.top + ring.bottom) / 2;
    const int reach = std::min({ring.Width() * kMaxAztecModules / kRingModules / 2, x, y,
                                m_columns.Count() - x, m_rows.Count() - y});
    return {x - reach, y - reach, 2 * reach, 2 * reach};
  }

  // Halftone and noise can propose without end; the smaller candidates go first.
  void Limit(std::vector<Rectangle>& candidates) const {
    const auto area = [](const Rectangle& box) { return std::int64_t{box.Width} * box.Height; };
    std::ranges::stable_sort(candidates, {}, area);
    std::int64_t budget = std::int64_t{kMaxPagesCovered} * m_rows.Count() * m_columns.Count();
    std::erase_if(candidates, [&](const Rectangle& box) { return (budget -= area(box)) < 0; });
  }

  TavmPagePtr m_bitonal;
  Lines m_rows;
  Lines m_columns;
};

}  // namespace

MatrixCandidates FindMatrixCandidates(const Raster& page) {
  return Search(page).Run();
}

}  // namespace Tavrenna
