/*
 * Collects the edges of bars and gaps along a scan line and checks whether they can form a patch
 * code of unknown size. Each new edge completes an element, which Judge compares with the widths
 * accepted before it. On a misfit the window is not emptied blindly but slid on, so that its last
 * elements can begin another code. Bar widths, gap width and code bits therefore always describe
 * the elements still in the window.
 */
#include <algorithm>

#include <tavip/analysis/patch_code/bar_window.h>
#include <tavip/analysis/patch_code/patch_trace.h>

namespace TavIpLib {
namespace {

constexpr int kNarrowThenWide = 0b01;
constexpr int kWideThenNarrow = 0b10;

// Allows half of `reference` either way, in whole pixels: 15 accepts 8 to 22. The order of the
// arguments matters, as 8 is near 16 but 16 is not near 8.
bool IsNear(int width, int reference) {
  return width >= reference - reference / 2 && width <= reference + reference / 2;
}

// The narrow bar that goes with a wide one.
int NarrowFor(int wide) {
  return 4 * wide / 10;
}

}  // namespace

// Drops edges from the front; three elements have four edges, and keeping one leaves two. The
// number dropped must be even while edges remain, or the first would no longer begin a bar.
void BarWindow::KeepLast(int elements) {
  const int dropped = Last() - elements;
  std::shift_left(m_edges.begin(), m_edges.end(), dropped);
  m_edgeCount -= dropped;
}

void BarWindow::Restart() {
  // The edge that ends a bar begins a gap and cannot come first, while the one that ends a gap
  // already begins the next bar and is kept.
  if (LastIsBar()) {
    m_edgeCount = 0;
  } else {
    KeepLast(0);
  }
}

std::string BarWindow::DescribeWidths() const {
  std::string widths;
  for (int element = kFirstBar; element <= Last(); ++element) {
    widths += fmt::sprintf("%2d ", Width(element));
  }
  return widths;
}

bool RelativeWindow::Judge() {
  switch (Last()) {
    case kNoElement:
      return true;
    case kFirstBar:
      StartOverWithLast(1);
      return true;
    case kFirstGap:
      return JudgeFirstGap(LastWidth());
    case kSecondBar:
      return JudgeSecondBar(LastWidth());
    default:
      return LastIsBar() ? JudgeLaterBar(LastWidth()) : JudgeLaterGap(LastWidth());
  }
}

bool RelativeWindow::JudgeTraced() {
  const WindowElement element = Last();
  if (element == kNoElement) return true;
  const int width = LastWidth();

  // Traced before judging, because Judge may slide the window and change the code and widths shown
  // here.
  if (element == kFirstBar) PatchTrace("\t  FirstBlackBar 1B=%d\n", width);
  if (element == kSecondBar) PatchTrace("\t  barcount=3 2B=%d code=%d\n", width, m_code);
  if (element == kThirdBar) PatchTrace("\t  barcount=5 3B=%d code=%d\n", width, m_code);
  if (element == kSecondGap || element == kThirdGap) {
    PatchTrace("\t  barcount=%d %1dW=%d gapWidth=%d (%d) barWidth=%d (%d)\n", int{element},
               element / 2, width, m_gapWidth, m_gapWidth / 2, m_barWidth, m_barWidth / 2);
  }
  const bool fits = Judge();
  if (fits && element == kFirstGap) PatchTrace("\t  FirstWhiteBar 1W=%d\n", width);
  return fits;
}

bool RelativeWindow::JudgeFirstGap(int width) {
  // It is not yet known whether the first bar is narrow or wide, so the gap may match either the
  // bar itself or the narrow bar that would go with it.
  if (!IsNear(m_barWidth, width) && !IsNear(NarrowFor(m_barWidth), width)) {
    Restart();
    return false;
  }
  m_gapWidth = width;
  return true;
}

bool RelativeWindow::JudgeSecondBar(int width) {
  // Bars of 8 and 20 pass here, since 4 * 20 / 10 is 8. For 20 and then 8 the gap is checked
  // again, as it may have matched only the wide bar. Two equal bars set no scale, so the second
  // becomes a new first bar.
  if (width > m_barWidth && IsNear(NarrowFor(width), m_barWidth)) {
    m_code = kNarrowThenWide;
    return true;
  }
  if (width < m_barWidth && IsNear(NarrowFor(m_barWidth), width) && IsNear(m_gapWidth, width)) {
    m_code = kWideThenNarrow;
    m_barWidth = width;
    return true;
  }
  StartOverWithLast(1);
  return false;
}

bool RelativeWindow::JudgeLaterGap(int width) {
  if (IsNear(width, m_gapWidth)) return true;
  StartOverWithLast(2);
  m_gapWidth = width;
  return false;
}

bool RelativeWindow::JudgeLaterBar(int width) {
  const bool narrow = IsNear(width, m_barWidth);
  if (!narrow && !IsNear(NarrowFor(width), m_barWidth)) {
    StartOverWithLast(1);
    return false;
  }
  // Narrow is tested first and wins where both would fit. Bars of 8, 20, 8 and 20 build up 0b0101.
  m_code = m_code << 1 | !narrow;
  return true;
}

void RelativeWindow::StartOverWithLast(int elements) {
  KeepLast(elements);
  // Read after the slide, so that the scale comes from the bar that is now first.
  m_barWidth = Width(kFirstBar);
  m_code = 0;
}

bool CompleteAt(int place, RelativeWindow& window) {
  if (!window.LacksOnlyItsEnd()) return false;
  window.AddEdge(place);
  PatchTrace("\t  barcount=7 barWidth=%d thisBar=%d\n", window.BarWidth(), window.LastWidth());
  return window.Judge();
}

}  // namespace TavIpLib
