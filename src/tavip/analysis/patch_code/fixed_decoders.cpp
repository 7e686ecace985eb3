// A standard patch code has narrow bars and gaps of 0.08 inch and wide bars of 0.2 inch. These
// decoders accept those widths only, and in return need no difference between the first two bars.
#include <limits>

#include <tavip/analysis/patch_code/bar_window.h>
#include <tavip/analysis/patch_code/line_decoders.h>

namespace TavIpLib {
namespace {

// Serves for one line only, since the window and the hints are never reset. Edges go into the
// window one by one, and TakeEdge discards what does not fit until seven elements in a row do.
class FixedDecoder {
 public:
  explicit FixedDecoder(const ScanLine& line) : m_line(line), m_dpi(line.Dpi()) {}

  int Decode(PatchExtent* extent) {
    if (m_line.ElementCount() == 0) return kNoPatch;
    // A column is searched only in its first 3.75 inches, 750 pixels at 200 dpi, while a row is
    // searched to its end.
    const int reach = m_line.IsVertical() ? std::numeric_limits<int>::max() : 4 * m_dpi - m_dpi / 4;

    int element = 0;
    for (; element < m_line.ElementCount() && m_line.Place(element) < reach; ++element) {
      if (m_line.IsEdge(element, m_window.WantsBlack())) TakeEdge(element);
      if (m_window.IsFull()) break;
    }
    // In a column the fourth bar may still be open where the search stops, so that place is taken
    // as its end and its width judged like any other.
    if (!m_line.IsVertical() && m_window.LacksOnlyItsEnd()) TakeEdge(element);
    if (!m_window.IsFull()) return kNoPatch;

    if (extent) *extent = m_line.ExtentOf(m_window.Places());
    return Code();
  }

  int Hints() const { return m_hints; }

 private:
  int WidestNarrow() const { return m_dpi / 10 + 1; }
  // At 200 dpi narrow is 12 to 21 pixels and wide 34 to 45; widths between them fit neither.
  bool IsNarrow(int width) const { return width >= 6 * m_dpi / 100 && width <= WidestNarrow(); }
  bool IsWide(int width) const {
    return width >= 17 * m_dpi / 100 && width <= 22 * m_dpi / 100 + 1;
  }

  void TakeEdge(int lineElement) {
    m_window.AddEdge(m_line.Place(lineElement));
    const WindowElement element = m_window.Last();
    if (element == kNoElement) return;

    const int width = m_window.LastWidth();
    const bool isBar = m_window.LastIsBar();
    if (IsNarrow(width) || (isBar && IsWide(width))) return;

    // A misfit counts as a hint when it comes after the second bar, or when it is a bar of at
    // least LongBar.
    m_hints += element > kSecondBar || (isBar && width >= m_line.LongBar());
    if (isBar && element != kFirstBar) {
      m_window.KeepLast(1);
    } else {
      m_window.Restart();
    }
  }

  int Code() const {
    int code = 0;
    for (const int bar : {kFirstBar, kSecondBar, kThirdBar, kFourthBar}) {
      // The first bar ends up in the highest bit, so narrow, wide, narrow, wide gives 0b0101.
      // Needs a full window.
      code = code << 1 | (m_window.Width(bar) > WidestNarrow());
    }
    return code;
  }

  const ScanLine m_line;
  const int m_dpi;
  BarWindow m_window;
  int m_hints = 0;
};

}  // namespace

// Adds to `hints` rather than setting it, so that a caller can sum over many rows.
int DecodePatchRowFixed(LineRecord record, int dpi, int* hints, PatchExtent* extent) {
  FixedDecoder decoder(ScanLine(record, dpi, /*vertical=*/true));
  const int code = decoder.Decode(extent);
  *hints += decoder.Hints();
  return code;
}

int DecodePatchColumnFixed(LineRecord record, int dpi, PatchExtent* extent) {
  return FixedDecoder(ScanLine(record, dpi, /*vertical=*/false)).Decode(extent);
}

}  // namespace TavIpLib
