// A depth-first walk from run to run on a stack of our own, so that no object is too large for the
// thread's. A run is painted white as it is reached, which is what keeps it from being found again.
// Nothing is painted back or drawn until the walk is over, so every run is treated exactly once
// even when the target is the source.
//
// All runs here carry their row in their tag.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <tavip/kit/core/entry.h>
#include <tavip/kit/core/seed_fill.h>

namespace Ostrem {
namespace {

// Watches the runs as the walk finishes them. A run that led nowhere is the tip of a stroke, and
// the next two lead back from it; if all three are thin they give a direction to look in.
class GapBridger {
 public:
  explicit GapBridger(const tag_IMAGEREC& source) : m_source(source) {}

  // Adds the runs of any bridge to `found`.
  void Examine(const tag_RUN& run, bool isTip, tag_RUNLIST& found) {
    if (isTip) m_stored = 0;
    if (run.Length() > kMaxStrokeWidth) m_stored = kStrokeRuns;
    if (m_stored == kStrokeRuns) return;
    m_stroke[m_stored++] = run;
    if (m_stored == kStrokeRuns) LookAhead(found);
  }

 private:
  static constexpr int kStrokeRuns = 3;
  static constexpr int kMaxStrokeWidth = 5;
  static constexpr int kMaxSteps = 4;
  static constexpr int kSideways = 2;  // how far beside the stroke's line we look

  static double Centre(const tag_RUN& run) { return (run.start + run.end) / 2.0; }
  static int RoundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

  void LookAhead(tag_RUNLIST& found) {
    const tag_RUN& tip = m_stroke.front();
    const double width = (tip.Length() + m_stroke[1].Length() + m_stroke[2].Length()) / 3.0;
    const double drift = (Centre(m_stroke.back()) - Centre(tip)) / kStrokeRuns;
    const int direction = m_stroke.back().tag > tip.tag ? -1 : 1;
    for (int step = 1; step <= kMaxSteps; ++step) {
      const int start = RoundHalfUp(Centre(tip) - width / 2 - step * drift);
      const tag_RUN window{start - kSideways, RoundHalfUp(start + width - 1) + kSideways,
                           tip.tag + step * direction};
      if (!RunInsideImage(m_source, window.start, window.end, window.tag)) return;
      GetRowRunsInRange(m_source, window.start, window.end + 1, window.tag, m_inWindow);
      // What fills the whole window is a crossing line, not more of the stroke.
      if (!m_inWindow.empty() && m_inWindow.back() != window) {
        return AddBridge(tip, m_inWindow.back(), found);
      }
    }
  }

  static void AddBridge(const tag_RUN& tip, const tag_RUN& goal, tag_RUNLIST& found) {
    const int steps = std::abs(goal.tag - tip.tag);
    tag_RUN run = tip;
    for (int i = 1; i <= steps; ++i) {
      const auto between = [&](int from, int to) { return from + i * (to - from) / steps; };
      run = {std::min(between(tip.start, goal.start), run.end + 1),
             std::max(between(tip.end, goal.end), run.start - 1), between(tip.tag, goal.tag)};
      found.push_back(run);
    }
  }

  const tag_IMAGEREC& m_source;
  std::array<tag_RUN, kStrokeRuns> m_stroke;
  int m_stored = kStrokeRuns;
  tag_RUNLIST m_inWindow;
};

class Fill {
 public:
  // `bounds` lies inside the source.
  Fill(tag_IMAGEREC& source, const tag_RECT& bounds, bool bridgeGaps)
      : m_source(source), m_bounds(bounds) {
    if (bridgeGaps) m_bridger.emplace(source);
  }

  // Out of memory, it puts back the runs it had taken before it throws.
  void From(const tag_RUN& seed) {
    try {
      MakeRoom();  // and a walk ends with the stack empty, so the room stays for the next
      while (const std::optional<tag_RUN> run = TakeRun(seed.start, seed.end, seed.tag)) Walk(*run);
    } catch (...) {
      PutBack();
      throw;
    }
  }

  const tag_RUNLIST& Runs() const { return m_runs; }
  const tag_RUNLIST& Bridges() const { return m_bridges; }

 private:
  static constexpr std::size_t kFirstFrames = 16;

  struct Frame {
    tag_RUN run;
    int cursor;  // where the search of the neighbouring row goes on
    bool below = false;
    bool isTip = true;
  };

  void Walk(const tag_RUN& first) {
    m_stack.push_back({first, first.start - 1});
    while (!m_stack.empty()) {
      MakeRoom();
      Frame& frame = m_stack.back();
      const int row = frame.run.tag + (frame.below ? 1 : -1);
      // Cached runs also join across one white pixel on their right.
      const int from = frame.cursor - (m_cached ? 1 : 0);
      if (const std::optional<tag_RUN> next = TakeRun(from, frame.run.end + 1, row)) {
        frame.cursor = next->end + 1;
        frame.isTip = false;
        m_stack.push_back({*next, next->start - 1});
      } else if (!frame.below) {
        frame.below = true;
        frame.cursor = frame.run.start - 1;
      } else {
        m_runs.push_back(frame.run);
        if (m_bridger) m_bridger->Examine(frame.run, frame.isTip, m_bridges);
        m_stack.pop_back();
      }
    }
  }

  // Every run taken is on the stack or in m_runs, even while either grows.
  void PutBack() {
    if (m_cached) return;
    for (const Frame& frame : m_stack) PaintRun(m_source, frame.run, kPaintBlack);
    for (const tag_RUN& run : m_runs) PaintRun(m_source, run, kPaintBlack);
  }

  // Room on the stack for one more run, made before a run is taken, so that none is ever lost.
  void MakeRoom() {
    if (m_stack.size() == m_stack.capacity()) m_stack.reserve(2 * m_stack.size() + kFirstFrames);
  }

  // Marks and returns the first run not yet visited that has a pixel in the columns first..last.
  std::optional<tag_RUN> TakeRun(int first, int last, int y) {
    first = std::max<int>(first, m_bounds.left);
    last = std::min<int>(last, m_bounds.right);
    if (first > last || y < m_bounds.top || y > m_bounds.bottom) return std::nullopt;
    return m_cached ? TakeCachedRun(first, last, y) : TakePaintedRun(first, last, y);
  }

  std::optional<tag_RUN> TakePaintedRun(int first, int last, int y) {
    std::uint8_t* row = m_source.Row(y);
    const int x = NextBlack(row, first, last + 1);
    if (x > last) return std::nullopt;
    const int start = x == first ? PreviousWhite(row, m_bounds.left, x) + 1 : x;
    const int end = NextWhite(row, x, m_bounds.right + 1);
    FillBits(row, start, end, kWhiteByte);
    return tag_RUN{start, end - 1, y};
  }

  std::optional<tag_RUN> TakeCachedRun(int first, int last, int y) const {
    for (tag_RUN& run : ScopedRunCache::RunsFrom(first, y)) {
      if (run.start > last) break;
      if (run.tag != 0) continue;
      run.tag = ScopedRunCache::kRunVisited;
      return tag_RUN{std::max<int>(run.start, m_bounds.left),
                     std::min<int>(run.end, m_bounds.right), y};
    }
    return std::nullopt;
  }

  tag_IMAGEREC& m_source;
  tag_RECT m_bounds;
  bool m_cached = ScopedRunCache::IsActive();
  std::optional<GapBridger> m_bridger;
  std::vector<Frame> m_stack;
  tag_RUNLIST m_runs;
  tag_RUNLIST m_bridges;
};

// What `op` comes to where the source is black, as an operation of ModifyBits.
int EffectOfBlackSource(int op) {
  constexpr int kOpErase = kOpBlacken | kOpXor;
  if ((op & kOpCopy) == kOpCopy) return kOpBlacken;
  if ((op & kOpErase) == kOpErase) return kOpWhiten;
  if (op & kOpOr) return op;
  if (op & kOpXor) return op & kOpWhiten ? kOpBlacken : ~op & kOpInvert;
  return op & kOpAnd ? kOpBlacken : op;
}

void Draw(tag_IMAGEREC& target, const tag_RUNLIST& runs, int shiftX, int shiftY, int op) {
  for (const tag_RUN& run : runs) {
    PaintRunOp(target, {run.start + shiftX, run.end + shiftX, run.tag + shiftY}, op);
  }
}

// An offset this large puts everything outside any image, and can still be added to a coordinate.
int BoundedShift(std::int64_t shift) {
  return static_cast<int>(std::clamp<std::int64_t>(shift, -kMaxImageSize, kMaxImageSize));
}

}  // namespace

ZrmResult SeedFill(tag_IMAGEREC* target, int dx, int dy, int op, tag_IMAGEREC& source,
                   const tag_OBJECT& seed, int sourceOp) {
  const tag_RECT bounds = Intersection(seed.Box(), WholePage(source));
  const tag_RUN start{seed.longestRunX, seed.longestRunX + seed.longestRunLength - 1,
                      seed.longestRunY};
  if (!Intersection(bounds, MakeRect(start.start, start.tag, start.end, start.tag)).HasPixels()) {
    return kErrBadArgument;
  }
  return Guarded([&] {
    Fill fill(source, bounds, op & kOpBridgeGaps);
    fill.From(start);

    const bool remove = !(sourceOp & kOpBlacken) && sourceOp & (kOpWhiten | kOpInvert);
    if (!remove) {
      for (const tag_RUN& run : fill.Runs()) PaintRun(source, run, kPaintBlack);
    }
    if (sourceOp != kOpNone) {
      for (const tag_RUN& run : fill.Bridges()) {
        PaintRun(source, run, remove ? kPaintWhite : kPaintBlack);
      }
    }
    if (target) {
      const int shiftX = BoundedShift(std::int64_t{dx} - seed.left);
      const int shiftY = BoundedShift(std::int64_t{dy} - seed.top);
      Draw(*target, fill.Runs(), shiftX, shiftY, op);
      Draw(*target, fill.Bridges(), shiftX, shiftY, op);
    }
    return kOk;
  });
}

void PaintRunOp(tag_IMAGEREC& image, const tag_RUN& run, int op) {
  if (run.tag < 0 || run.tag >= image.height) return;
  ModifyBits(image.Row(run.tag), std::max(run.start, 0), std::min(run.end, image.width - 1) + 1,
             EffectOfBlackSource(op));
}

}  // namespace Ostrem
