// Shapes are labelled by union-find over the runs. The tightest rectangle around a shape has one
// side along an edge of its convex hull, so only those few directions need to be tried.
#include <algorithm>

#include <tavip/platform/barcode/shapes.h>
#include <tavip/platform/page/run_rows.h>

namespace Tavrenna {
namespace {

// On average the edge of a shape lies a quarter of a pixel beyond its outermost pixels' middles.
constexpr double kRim = 0.5;

// The constructor labels the runs in one pass over the rows, merging labels wherever two branches
// of a shape meet, so labels and boxes are final only once it has returned.
class Labelling {
 public:
  explicit Labelling(const RunLines& rows) {
    std::vector<Run> above, current;
    for (int y = 0; y < rows.LineCount(); ++y) {
      const auto transitions = rows.Transitions(y);
      auto first = above.begin();
      for (std::size_t i = 0; i < transitions.size(); i += 2) {
        const int start = transitions[i], end = transitions[i + 1];
        while (first != above.end() && first->end < start) ++first;
        // Ends are exclusive, so equal numbers mean touching by a corner: a run 3 to 5 above a run
        // 5 to 8 puts pixel 4 diagonally over pixel 5. `first` is not moved beyond the runs found
        // here, because the last of them may also touch the next run of this row.
        const auto last =
            std::find_if(first, above.end(), [&](Run run) { return run.start > end; });
        m_labelOfRun.push_back(Add({start, y, end, y + 1}, {first, last}));
        current.push_back({start, end, m_labelOfRun.back()});
      }
      above.swap(current);
      current.clear();
    }
  }

  int LabelCount() const { return static_cast<int>(m_parents.size()); }
  // Runs are numbered row by row. Those of one shape have the same label.
  int LabelOf(std::size_t run) { return Root(m_labelOfRun[run]); }
  // Takes a root, as LabelOf returns it. The box of a label that was merged into another is no
  // longer kept up to date.
  Rectangle BoxOf(int label) const {
    const Box& box = m_boxes[label];
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
  }

 private:
  struct Box {
    int left, top, right, bottom;  // Right and bottom lie beyond it.
  };
  struct Run {
    int start, end, label;
  };

  int Add(const Box& run, std::span<const Run> touched) {
    // A run that touches nothing above starts a label of its own, whose number is its index in
    // both m_boxes and m_parents.
    if (touched.empty()) {
      m_boxes.push_back(run);
      return m_parents.emplace_back(m_parents.size());
    }
    const int label = Root(touched.front().label);
    Grow(m_boxes[label], run);
    for (const Run& other : touched.subspan(1)) {
      const int root = Root(other.label);
      Grow(m_boxes[label], m_boxes[root]);
      // Where a hole closes, both runs above already have the same root, and this assigns the root
      // to itself.
      m_parents[root] = label;
    }
    return label;
  }

  // Shortens the path while climbing it: with parents 3 to 2 to 1 to 0, a call for 3 hangs 3 on 1,
  // moves to 1 and ends at 0.
  int Root(int label) {
    while (m_parents[label] != label) label = m_parents[label] = m_parents[m_parents[label]];
    return label;
  }

  static void Grow(Box& box, const Box& other) {
    box = {std::min(box.left, other.left), std::min(box.top, other.top),
           std::max(box.right, other.right), std::max(box.bottom, other.bottom)};
  }

  std::vector<Box> m_boxes;
  std::vector<int> m_parents;
  std::vector<int> m_labelOfRun;
};

void AddRun(Shape& shape, int y, int start, int end) {
  // Runs must come row by row and from left to right. A connected shape has black in every row of
  // its box, so the number of rows so far tells whether this run opens the next one; a later run
  // of the row only moves its right end.
  if (std::ssize(shape.rows) == y - shape.box.Y) shape.rows.push_back({start, end});
  shape.rows.back().right = end;
  shape.blackCount += end - start;
  ++shape.runCount;
}

// The corners in clockwise order: down the ends of the rows and back up their beginnings.
std::vector<PlaneVector> ConvexHull(const Shape& shape) {
  // The edge from the last corner back to the first is not in the list. It lies along the top row,
  // a direction that the upright frame covers.
  std::vector<PlaneVector> hull;
  const auto add = [&](double x, double y) {
    const PlaneVector point{x, y};
    // A corner stays only if the outline turns clockwise there. On a straight line, or where a row
    // of one pixel gives the same point twice, the product is zero and the corner goes.
    while (hull.size() >= 2 &&
           (hull.back() - hull.end()[-2]).TurnedClockwise().Dot(point - hull.back()) <= 0) {
      hull.pop_back();
    }
    hull.push_back(point);
  };
  // The middles of the outermost pixels; their corners would make a turned shape too large.
  const int top = shape.box.Y, height = shape.box.Height;
  for (int y = 0; y < height; ++y) add(shape.rows[y].right - 0.5, top + y + 0.5);
  for (int y = height - 1; y >= 0; --y) add(shape.rows[y].left + 0.5, top + y + 0.5);
  return hull;
}

// `across` must have length one, or the projections would not be in pixels. Ten upright pixels
// have outer middles 9 apart and get a width of 9.5.
Frame FrameAround(std::span<const PlaneVector> points, PlaneVector across) {
  struct Extent {
    double middle;
    double length;
  };
  const auto extentAlong = [&](PlaneVector axis) {
    const auto [first, last] =
        std::ranges::minmax(points, {}, [&](PlaneVector point) { return point.Dot(axis); });
    return Extent{(first + last).Dot(axis) / 2, (last - first).Dot(axis)};
  };
  const PlaneVector down = across.TurnedClockwise();
  const Extent width = extentAlong(across), height = extentAlong(down);
  return {across * width.middle + down * height.middle, across, width.length + kRim,
          height.length + kRim};
}

std::vector<const void*> FetchRecords(const TavmPageStruct* page, int code, int count) {
  std::vector<const void*> records(count);
  ThrowIfFailed(TavmGetRunRows(page, code, count, records.data()));
  return records;
}

}  // namespace

RunLines::RunLines(const TavmPageStruct* page, int code, int count)
    : RunRows(FetchRecords(page, code, count)) {}

int RunLines::RunsStarting(int line, int from, int to) const {
  const auto transitions = Transitions(line);
  const auto startsBefore = [&](int position) {
    // An odd count of transitions before the position means that a run has started but not ended,
    // hence the rounding up. With 3, 7, 10, 12, two transitions lie before 10, which makes one
    // start; three lie before 11, which makes two.
    return (std::ranges::lower_bound(transitions, position) - transitions.begin() + 1) / 2;
  };
  return startsBefore(to) - startsBefore(from);
}

bool RunLines::IsBlack(int line, int position) const {
  if (line < 0 || line >= LineCount()) return false;
  const auto transitions = Transitions(line);
  // An odd number of transitions up to and including the position means black: with a run 3 to 7,
  // position 3 has passed one and position 7 two.
  return (std::ranges::upper_bound(transitions, position) - transitions.begin()) % 2 == 1;
}

Frame Shape::TightestFrame() const {
  const std::vector<PlaneVector> hull = ConvexHull(*this);
  Frame tightest = FrameAround(hull, {1, 0});
  for (std::size_t i = 1; i < hull.size(); ++i) {
    const PlaneVector edge = hull[i] - hull[i - 1];
    // Such an edge would only give the upright frame again, with which the search began.
    if (edge.x == 0 || edge.y == 0) continue;
    const Frame frame = FrameAround(hull, edge * (1 / edge.Length()));
    // Half the outline is enough to compare. On a tie the earlier frame stays, so an upright one
    // is preferred.
    if (frame.width + frame.height < tightest.width + tightest.height) tightest = frame;
  }
  return tightest;
}

std::vector<Shape> FindShapes(const RunLines& rows, int minSide) {
  constexpr int kNoShape = -1;
  Labelling labelling(rows);
  std::vector<int> shapeOfLabel(labelling.LabelCount(), kNoShape);
  std::vector<Shape> shapes;

  std::size_t run = 0;
  for (int y = 0; y < rows.LineCount(); ++y) {
    const auto transitions = rows.Transitions(y);
    for (std::size_t i = 0; i < transitions.size(); i += 2) {
      // Counts the runs of small shapes too, to keep step with the order in which Labelling
      // numbered them.
      const int label = labelling.LabelOf(run++);
      const Rectangle box = labelling.BoxOf(label);
      if (std::min(box.Width, box.Height) < minSide) continue;
      if (shapeOfLabel[label] == kNoShape) {
        shapeOfLabel[label] = static_cast<int>(shapes.size());
        shapes.emplace_back().box = box;
      }
      AddRun(shapes[shapeOfLabel[label]], y, transitions[i], transitions[i + 1]);
    }
  }
  return shapes;
}

}  // namespace Tavrenna
