#pragma once

#include <tavip/analysis/patch_code/scan_line.h>
#include <tavip/framework/bridge/page_runs.h>

namespace TavIpLib {

// The search of a page in one direction: its rows for a vertical code, or its columns for a
// horizontal one.
class LineSearch {
 public:
  // `patch` has its steps and bar limits set, and its region inside the page.
  LineSearch(const RunRows32& lines, const PAGE_INFO& page, TavPatchStruct& patch, bool vertical);

  // The first confirmed code, whose rectangle becomes the result of `patch`; or kNoPatch.
  int Run();

  // Whether the old algorithm, searching rows, came upon what may be a horizontal code.
  bool SawHorizontalBars() const { return m_sawHorizontalBars; }

 private:
  // A code seen on one line, and how it fares on the others.
  struct Candidate {
    int code = kNoPatch;
    PatchExtent extent;  // Of all lines that showed it.
    int firstLine = 0;
    int required = 0;  // Showing on this line or a later one confirms it.
    int missed = 0;
    int lastMiss = -1;
  };

  int Decode(int line);
  bool Shows(Candidate& candidate, int line);
  void LookForHorizontalBars(int row);
  int WalkBack(Candidate& candidate, int from);
  bool WalkOn(Candidate& candidate, int& line);
  void TraceWalk(int from, int to, int step) const;
  TavmRect RectangleOf(const Candidate& candidate) const;

  PatchExtent LineExtent() const { return {m_patch.extentStart, m_patch.extentEnd}; }
  void SetLineExtent(PatchExtent extent);

  const RunRows32& m_lines;
  const PAGE_INFO m_page;
  TavPatchStruct& m_patch;
  const bool m_vertical;

  // All counted in lines.
  const int m_inch;
  const int m_step;
  const int m_maxMissed;
  int m_start;
  int m_end;

  int m_hints = 0;
  bool m_sawHorizontalBars = false;
};

}  // namespace TavIpLib
