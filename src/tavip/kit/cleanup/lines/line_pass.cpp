// Both detectors start from seeds: the objects that remain when only long runs are looked at, which
// leaves out nearly all print. All seeds are collected before the first line is erased, and each is
// then examined on the page as it is by then, so that the other seeds of an erased line come to
// nothing.
#include <optional>
#include <utility>
#include <vector>

#include <tavip/kit/cleanup/lines/line_drawing.h>
#include <tavip/kit/cleanup/lines/line_pass.h>
#include <tavip/kit/cleanup/lines/line_removal.h>
#include <tavip/kit/cleanup/lines/line_tracer.h>
#include <tavip/kit/cleanup/lines/straight_lines.h>
#include <tavip/kit/cleanup/lines/stroke_repair.h>
#include <tavip/kit/cleanup/specks.h>
#include <tavip/kit/core/entry.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/progress.h>

namespace Ostrem {
namespace {

constexpr int kErasingModes = kLinesErase | kLinesRedraw | kLinesRebuildForm;
constexpr int kRepairingModes = kLinesRepairStrokes | kLinesRedraw | kLinesRebuildForm;

// What erasing leaves of a ragged line, and how far from it.
constexpr tag_NOISE kSliver{.MaxWidth = 20, .MaxHeight = 1, .MaxArea = 20};
constexpr int kSliverReach = 3;

constexpr int kSeedsPerCollectingReport = 300;
constexpr int kSeedsPerExaminingReport = 250;
constexpr int kLinesPerReport = 2;
constexpr int kStepExamining = 2;

struct SeedSteps {
  int collecting;
  int collected;
};

constexpr SeedSteps kTracerSteps{6, 1};
constexpr SeedSteps kStraightSteps{5, 51};

class LinePass {
 public:
  LinePass(tag_IMAGEREC& page, int mode, tag_LINELIST& found, const tag_LINEPARAMS& params,
           int pass)
      : m_page(page), m_mode(mode), m_found(found), m_params(params), m_pass(pass) {}

  // A detector has a SeedFilter, can Examine a seed, and can Erase the line that it found last.
  template <typename Detector>
  ZrmResult Run(const SeedSteps& steps) {
    m_found = {};
    Detector detector(m_page, m_params, (m_mode & kRepairingModes) != 0);
    std::vector<tag_OBJECT> seeds;
    if (const ZrmResult walk = CollectSeeds(detector.SeedFilter(), steps, seeds); walk < 0) {
      return walk;
    }

    int examined = 0;
    for (const tag_OBJECT& seed : seeds) {
      bool report = ++examined % kSeedsPerExaminingReport == 0;
      if (tag_LINEINFO line = LineOfSeed(seed); detector.Examine(seed, line)) {
        if (AskLineCallback(line, m_pass) == 0) break;
        if (const ZrmResult treated = Treat(line, detector); treated < 0) return treated;
        m_found.lines.push_back(std::move(line));
        m_found.thicknessSum += m_found.lines.back().thickness;
        report |= m_found.lines.size() % kLinesPerReport == 0;
      }
      if (report && Cancelled(m_page, kProgressLines, kStepExamining)) return kErrCancelled;
    }
    if ((m_mode & kLinesRedraw) && !(m_mode & kLinesRebuildForm)) RedrawLines();
    return kOk;
  }

 private:
  ZrmResult CollectSeeds(const tag_OBJFILTER& filter, const SeedSteps& steps,
                         std::vector<tag_OBJECT>& seeds) {
    const tag_RECT area =
        RectIsEmpty(&m_params.searchArea) ? WholePage(m_page) : m_params.searchArea;
    const ZrmResult walk = ForEachObject(m_page, area, &filter, [&](const tag_OBJECT& seed) {
      seeds.push_back(seed);
      const bool report = seeds.size() % kSeedsPerCollectingReport == 0;
      return report && Cancelled(m_page, kProgressLines, steps.collecting) ? kErrCancelled : kOk;
    });
    if (walk < 0) return walk;
    return Cancelled(m_page, kProgressLines, steps.collected) ? kErrCancelled : kOk;
  }

  tag_LINEINFO LineOfSeed(const tag_OBJECT& seed) const {
    return {.vertical = m_pass == kVerticalLines,
            .seedFirst = seed.longestRunX,
            .seedLast = ToCoordinate(seed.longestRunX + seed.longestRunLength - 1),
            .seedRow = seed.longestRunY};
  }

  template <typename Detector>
  ZrmResult Treat(const tag_LINEINFO& line, Detector& detector) {
    // Repair compares the page with its rows from before the line went; a pass that does not
    // repair needs no copy of them.
    std::optional<RowsBeforeErasing> before;
    if (m_mode & kRepairingModes) before.emplace(m_page, line.endsAbove, line.endsBelow);
    if (ShouldErase(line)) {
      detector.Erase(line);
      m_page.flags |= kImageChanged;
      tag_RECT surroundings = line.box;
      InflateRect(&surroundings, kSliverReach, kSliverReach);
      const ZrmResult slivers = NoiseCore(m_page, surroundings, kSliver, kNoEdges);
      if (slivers < 0) return slivers;
    }
    if (before &&
        RepairCrossingStrokes(m_page, *before, line.endsAbove, line.endsBelow, m_params)) {
      m_page.flags |= kImageChanged;
    }
    return kOk;
  }

  bool ShouldErase(const tag_LINEINFO& line) const {
    const bool atEdge = line.box.top == 0 || line.box.top == m_page.height - 1;
    return (m_mode & kErasingModes) && (!atEdge || (m_params.flags & kLineEraseAtEdge));
  }

  void RedrawLines() {
    for (const tag_LINEINFO& line : m_found.lines) {
      DrawStraightLine(m_page, line.start.column,
                       CentredStart(line.start.top, line.start.bottom, line.thickness),
                       line.end.column, CentredStart(line.end.top, line.end.bottom, line.thickness),
                       line.thickness, &m_params);
      m_page.flags |= kImageChanged;
    }
  }

  tag_IMAGEREC& m_page;
  int m_mode;
  tag_LINELIST& m_found;
  const tag_LINEPARAMS& m_params;
  int m_pass;
};

}  // namespace

ZrmResult FindLines(tag_IMAGEREC& page, int mode, tag_LINELIST& found, const tag_LINEPARAMS& params,
                    int pass) {
  if (params.flags & kLineStraight) return FindStraightLines(page, mode, found, params, pass);
  return Guarded(
      [&] { return LinePass(page, mode, found, params, pass).Run<LineTracer>(kTracerSteps); });
}

ZrmResult FindStraightLines(tag_IMAGEREC& page, int mode, tag_LINELIST& found,
                            const tag_LINEPARAMS& params, int pass) {
  return Guarded([&] {
    return LinePass(page, mode, found, params, pass).Run<StraightLineDetector>(kStraightSteps);
  });
}

}  // namespace Ostrem
