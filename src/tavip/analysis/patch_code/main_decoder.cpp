// One pass along the line. Specks join their neighbours, every other change of colour is an edge,
// and the window slides on whenever an element does not fit, so a code is found after any amount of
// other print. Keeping close to the previous line's extent stops a confirmation from straying onto
// another pattern.
#include <tavip/analysis/patch_code/bar_window.h>
#include <tavip/analysis/patch_code/line_decoders.h>
#include <tavip/analysis/patch_code/patch_trace.h>

namespace TavIpLib {
namespace {

// Specks may make up at most a fifth of an element.
constexpr int kNoisePart = 5;

// Serves one line and is then thrown away; only the extent and bar width left in m_patch reach the
// next line. Classify() picks the elements whose start is an edge, and JudgeLast() checks what
// each edge closes.
class MainDecoder {
 public:
  MainDecoder(const ScanLine& line, TavPatchStruct& patch)
      : m_line(line),
        m_patch(patch),
        m_region(line.Region(patch)),
        m_lineStep(line.IsVertical() ? patch.vStep : patch.hStep) {}

  int Decode() {
    PatchTrace("  %s check at %d, transitions %d to %d\n",
               m_line.IsVertical() ? "Vertical" : "Horizontal", g_patchTrace.line, m_line.Index(0),
               m_line.Index(m_line.ElementCount() - 1));
    // Index() above is mere arithmetic, but Position() reads the record, so a line without
    // elements must leave before the loop.
    if (m_line.ElementCount() == 0) return Fail(0);

    int element = 0;
    for (; element < m_line.ElementCount(); ++element) {
      const Step step = Classify(element);
      if (step == Step::kStop) break;
      if (step == Step::kPassOver) continue;
      TakeEdge(element);
      if (m_window.IsFull()) return Succeed(element);
    }
    // The white that ends a column is no element, so a bar with only that white after it gets no
    // closing edge in the loop. The place where reading stopped is offered as its end.
    if (!m_line.IsVertical() && CompleteAt(m_line.Place(element), m_window)) {
      return Succeed(element);
    }
    return Fail(m_line.Position(element));
  }

 private:
  enum class Step { kTake, kPassOver, kStop };

  Step Classify(int element) {
    if (ScanLine::IsBlack(element) != m_window.WantsBlack()) return Step::kPassOver;
    // At 200 dpi a stretch of up to 4 pixels is a speck. Passing it over leaves the wanted colour
    // unchanged, so the stretch behind it is passed over too and all three count as one element.
    if (m_line.IsNoise(element)) {
      m_noise += m_line.Width(element);
      PatchTrace("\t Noise lBarNoiseWidthSum = %d\n", m_noise);
      return Step::kPassOver;
    }
    const int place = m_line.Place(element);
    if (m_line.IsInMargin(element) || place < m_region.first) return Step::kPassOver;
    if (place > m_region.last) return Step::kStop;
    return m_patch.extentStart == kNoExtent ? Step::kTake : KeepToExtent(m_line.Position(element));
  }

  // With an extent of 100 to 260 and a line step of 8, edges from 92 to 268 are taken.
  Step KeepToExtent(int position) const {
    const bool below = position < std::int64_t{m_patch.extentStart} - m_lineStep;
    const bool above = position > std::int64_t{m_patch.extentEnd} + m_lineStep;
    if (!below && !above) return Step::kTake;

    // Positions rise along a row and fall along a column, so an edge below the extent lies before
    // the code in a row but past it in a column.
    const bool stillAhead = below == m_line.IsVertical();
    PatchTrace("    %s bar at %ld %c %ld+%ld\n", stillAhead ? "Skipping" : "Abort on", position,
               below ? '<' : '>', below ? m_patch.extentStart : m_patch.extentEnd, m_lineStep);
    return stillAhead ? Step::kPassOver : Step::kStop;
  }

  void TakeEdge(int element) {
    m_window.AddEdge(m_line.Place(element));
    PatchTrace("  bars[%d] = %d, color = %d\n", m_window.EdgeCount() - 1, m_line.Position(element),
               int{m_window.WantsBlack()});
    // The first edge of a window closes no element. Specks are cleared only after judging, since
    // they belong to the element that this edge ends.
    if (m_window.Last() != kNoElement) JudgeLast();
    m_noise = 0;
  }

  void JudgeLast() {
    const int width = m_window.LastWidth();
    if (width > m_patch.maxBar || width < m_patch.minBar) {
      PatchTrace("\t  thisBar=%d too wide or narrow; restart window\n", width);
      m_window.Restart();
      return;
    }
    // In a width of 20, specks of 4 pixels in total pass, as 20 > 20 is false, and 5 restart the
    // window.
    if (kNoisePart * m_noise > width) {
      PatchTrace("\t  thisBar=%d with big noise lBarNoiseWidthSum=%d\n", width, m_noise);
      m_window.Restart();
      return;
    }

    // Read before judging, because a misfit slides the window and Last() then names another
    // element.
    const WindowElement element = m_window.Last();
    if (element == kFourthBar) {
      PatchTrace("\t  barcount=7 4B=%d vs barwidth=%d\n", width, m_window.BarWidth());
    }
    const bool fits = m_window.JudgeTraced();
    if (element != kSecondBar) return;
    if (fits) {
      PatchTrace("\t  Code=%d\n", m_window.Code());
    } else {
      PatchTrace("\t  Reset barcount:=%d\n", int{m_window.Last()});
    }
  }

  int Succeed(int element) {
    // Later calls with the same patch keep to this extent until the caller sets it back to
    // kNoExtent.
    const PatchExtent extent = m_line.ExtentOf(m_window.Places());
    m_patch.extentStart = extent.start;
    m_patch.extentEnd = extent.end;
    m_patch.barWidth = m_window.BarWidth();
    if (IsPatchTracing()) {
      PatchTrace("  Search %4d, %4d returns %d: %s\n", g_patchTrace.line, m_line.Position(element),
                 m_window.Code(), m_window.DescribeWidths());
    }
    return m_window.Code();
  }

  int Fail(int position) const {
    if (IsPatchTracing()) {
      PatchTrace("  Search %4d, %4d fails: %s\n", g_patchTrace.line, position,
                 m_window.DescribeWidths());
    }
    return kNoPatch;
  }

  const ScanLine m_line;
  TavPatchStruct& m_patch;
  const PlaceRange m_region;
  const int m_lineStep;
  RelativeWindow m_window;
  int m_noise = 0;  // The specks since the last edge, in pixels.
};

}  // namespace

int DecodePatchLine(LineRecord record, int dpi, TavPatchStruct* patch, bool vertical) {
  return MainDecoder(ScanLine(record, dpi, vertical), *patch).Decode();
}

}  // namespace TavIpLib
