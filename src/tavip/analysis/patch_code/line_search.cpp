// Every quarter inch a line is decoded. Text may spell a code on one line, but only bars spell the
// same code in the same place for a whole inch: so a code starts a candidate, which is followed
// back to where its bars begin and then on for an inch, with some allowance for dirt and damage.
#include <algorithm>

#include <tavip/analysis/patch_code/horizontal_hints.h>
#include <tavip/analysis/patch_code/line_decoders.h>
#include <tavip/analysis/patch_code/line_search.h>
#include <tavip/analysis/patch_code/patch_trace.h>

namespace TavIpLib {
namespace {

constexpr int kMaxContigMissed = 4;
constexpr int kMaxContigMissedOld = 8;

}  // namespace

LineSearch::LineSearch(const RunRows32& lines, const PAGE_INFO& page, TavPatchStruct& patch,
                       bool vertical)
    : m_lines(lines),
      m_page(page),
      m_patch(patch),
      m_vertical(vertical),
      m_inch(vertical ? page.ydpi : page.xdpi),
      m_step(vertical ? patch.vStep : patch.hStep),
      m_maxMissed(vertical ? m_inch / 10 : m_inch / m_step / 2),
      m_start(m_inch / 5 / 4),
      m_end(lines.LineCount() - m_inch / 5) {
  if (patch.Has(kPatchInRegion)) {
    m_start = vertical ? patch.region.top : patch.region.left;
    m_end = vertical ? patch.region.bottom : patch.region.right;
  }
}

int LineSearch::Run() {
  const int quarterInch = m_inch / 4;
  PatchTrace("Doing %s check from %d to %d, step by %d\n", m_vertical ? "vertical" : "horizontal",
             m_start, m_end, quarterInch);

  for (int line = m_start; line < m_end; line += quarterInch) {
    SetLineExtent({});
    const int code = Decode(line);
    if (code == kNoPatch) {
      LookForHorizontalBars(line);
      continue;
    }

    const PatchExtent ownExtent = LineExtent();
    Candidate candidate{.code = code, .extent = ownExtent, .firstLine = line};
    candidate.required = WalkBack(candidate, line) + m_inch;
    if (!m_vertical) {
      PatchTrace("****** Got code=%d at %d required codelen=%d\n", code, line, candidate.required);
    }

    SetLineExtent(ownExtent);
    if (WalkOn(candidate, line)) {
      const TavmRect found = RectangleOf(candidate);
      m_patch.result = found;
      PatchTrace("* Returning code=%d at %d required codelen=%d at (%d,%d) x (%d,%d)\n", code, line,
                 candidate.required, found.left, found.top, found.right, found.bottom);
      return code;
    }
    PatchTrace("No patch found; restarting check at %d\n", line + quarterInch);
  }
  return kNoPatch;
}

// Whichever decoder finds a code, its edges are left as the line's extent.
int LineSearch::Decode(int line) {
  g_patchTrace.line = line;
  const LineRecord record = m_lines.Record(line);
  const int dpi = m_vertical ? m_page.xdpi : m_page.ydpi;

  int code = kNoPatch;
  PatchExtent extent;
  if (m_patch.decoderVariant == kFixedWidthDecoders) {
    code = m_vertical ? DecodePatchRowFixed(record, dpi, &m_hints, &extent)
                      : DecodePatchColumnFixed(record, dpi, &extent);
  } else if (!m_patch.Has(kPatchOldAlgorithm)) {
    return DecodePatchLine(record, dpi, &m_patch, m_vertical);
  } else if (m_vertical) {
    code = DecodePatchRowOld(record, dpi, &m_hints, &m_patch);
    extent = {m_patch.result.left, m_patch.result.right};
  } else {
    code = DecodePatchColumnOld(record, dpi, &m_patch);
    extent = {m_patch.result.top, m_patch.result.bottom};
  }
  if (code != kNoPatch) SetLineExtent(extent);
  return code;
}

bool LineSearch::Shows(Candidate& candidate, int line) {
  if (Decode(line) != candidate.code) return false;
  candidate.extent = {std::min(candidate.extent.start, m_patch.extentStart),
                      std::max(candidate.extent.end, m_patch.extentEnd)};
  return true;
}

void LineSearch::LookForHorizontalBars(int row) {
  if (m_hints == 0 || m_sawHorizontalBars || !m_patch.Has(kPatchOldAlgorithm)) return;
  if (m_patch.direction != kSearchHorizontalIfLikely) return;
  m_sawHorizontalBars = RecheckAround(m_lines, row, m_page.xdpi, m_patch);
}

// Returns the line from which the inch is measured.
int LineSearch::WalkBack(Candidate& candidate, int from) {
  TraceWalk(from - m_step, m_start, -m_step);
  PatchTrace("BarWidth = %d; VStep = %d\n", m_patch.barWidth, m_step);

  int line = from - m_step;
  for (; line > m_start; line -= m_step) {
    if (candidate.missed >= m_maxMissed) return candidate.firstLine;
    if (Shows(candidate, line)) {
      candidate.firstLine = line;
    } else if (candidate.lastMiss == line + m_step) {
      // Two misses in a row are the end of the bars, and so the first was no fault in them.
      --candidate.missed;
      return line + 2 * m_step;
    } else {
      ++candidate.missed;
      candidate.lastMiss = line;
    }
  }
  return line + m_step;
}

// Whether the candidate is confirmed. Leaves `line` where the walk ended.
bool LineSearch::WalkOn(Candidate& candidate, int& line) {
  TraceWalk(line + m_step, m_end, m_step);
  const int maxContigMissed =
      m_patch.Has(kPatchOldAlgorithm) ? kMaxContigMissedOld : kMaxContigMissed;

  int contigMissed = 0;
  for (line += m_step;
       line < m_end && candidate.missed < m_maxMissed && contigMissed < maxContigMissed;
       line += m_step) {
    if (Shows(candidate, line)) {
      if (!m_vertical) {
        PatchTrace("  Got %d at %d (contigMissed=%d missed=%d (%d,%d))\n", candidate.code, line,
                   contigMissed, candidate.missed, m_patch.extentStart, m_patch.extentEnd);
      }
      if (line >= candidate.required) return true;
      continue;
    }

    ++candidate.missed;
    PatchTrace("  missedLines++ = %d\n", candidate.missed);
    if (candidate.lastMiss == line - m_step) {
      ++contigMissed;
      PatchTrace("  contigMissedLines++ = %d\n", contigMissed);
    } else {
      contigMissed = 0;
      PatchTrace("  contigMissedLines = 0\n");
    }
    candidate.lastMiss = line;
  }
  return false;
}

void LineSearch::TraceWalk(int from, int to, int step) const {
  PatchTrace("Starting check from line %d to %d by %d\n", from, to, step);
}

// The old algorithm goes by the line that confirmed the code, the main one by all that showed it.
TavmRect LineSearch::RectangleOf(const Candidate& candidate) const {
  const auto [start, end] = m_patch.Has(kPatchOldAlgorithm) ? LineExtent() : candidate.extent;
  if (m_vertical) return {start, candidate.firstLine, end, candidate.required};
  return {candidate.firstLine, m_page.height - end, candidate.required, m_page.height - start};
}

void LineSearch::SetLineExtent(PatchExtent extent) {
  m_patch.extentStart = extent.start;
  m_patch.extentEnd = extent.end;
}

}  // namespace TavIpLib
