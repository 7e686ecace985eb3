// The sliding window in which the line decoders gather the seven elements of a patch code.
#pragma once

#include <array>
#include <string>

#include <tavip/analysis/patch_code/scan_line.h>

namespace TavIpLib {

// The elements of a code in reading order. Bars are odd.
enum WindowElement {
  kNoElement,
  kFirstBar,
  kFirstGap,
  kSecondBar,
  kSecondGap,
  kThirdBar,
  kThirdGap,
  kFourthBar,
};

// Up to eight edges. The first is always the beginning of a bar, so that white print on black, or
// the gaps of a code, are never read as bars.
class BarWindow {
 public:
  bool WantsBlack() const { return m_edgeCount % 2 == 0; }
  // Not on a full window.
  void AddEdge(int place) { m_edges[m_edgeCount++] = place; }

  int EdgeCount() const { return m_edgeCount; }
  // The element that the last edge ended.
  WindowElement Last() const { return static_cast<WindowElement>(std::max(m_edgeCount - 1, 0)); }
  bool LastIsBar() const { return Last() % 2 == 1; }
  int Width(int element) const { return m_edges[element] - m_edges[element - 1]; }
  int LastWidth() const { return Width(Last()); }
  PlaceRange Places() const { return {m_edges.front(), m_edges[Last()]}; }
  bool IsFull() const { return Last() == kFourthBar; }
  bool LacksOnlyItsEnd() const { return Last() == kThirdGap; }

  // Slides the window on until it holds just its last `elements`, of which the first is a bar.
  void KeepLast(int elements);
  // Drops all elements: the next bar is the first.
  void Restart();

  // The widths so far, for the trace.
  std::string DescribeWidths() const;

 private:
  std::array<int, kFourthBar + 1> m_edges{};
  int m_edgeCount = 0;
};

// A window whose elements are judged against each other, so that the code may have any size. Its
// first two bars, one narrow and one wide, set the scale.
class RelativeWindow : public BarWindow {
 public:
  // Judges the last element. One that does not fit gives false, and the window slides on.
  bool Judge();
  // The same with the steps in the trace, except for those of the fourth bar.
  bool JudgeTraced();

  int Code() const { return m_code; }
  // The narrow bar's; until the second bar is judged, the first's.
  int BarWidth() const { return m_barWidth; }

 private:
  bool JudgeFirstGap(int width);
  bool JudgeSecondBar(int width);
  bool JudgeLaterGap(int width);
  bool JudgeLaterBar(int width);
  void StartOverWithLast(int elements);

  int m_barWidth = 0;
  int m_gapWidth = 0;
  int m_code = 0;
};

// Takes `place` as the end of the fourth bar of a column, if the window lacks only that. True when
// the window then holds a code.
bool CompleteAt(int place, RelativeWindow& window);

}  // namespace TavIpLib
