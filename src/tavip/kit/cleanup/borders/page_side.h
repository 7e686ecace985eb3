// A page as seen from one of its edges, so that the four sides of a border share their code.
//
// A position counts along the edge: it is the row for left and right, and the column for top and
// bottom. A depth counts inwards from the edge, where it is 0.
#pragma once

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/rect.h>

namespace Ostrem {

// Inclusive; there are none when inner < outer.
struct Depths {
  int outer = 0;
  int inner = 0;

  int Count() const { return inner - outer + 1; }
};

class PageSide {
 public:
  PageSide(const tag_IMAGEREC& page, Side side) : m_page(page), m_side(side) {}

  const tag_IMAGEREC& Page() const { return m_page; }
  Side Which() const { return m_side; }
  bool IsUpright() const { return IsLeftOrRight(m_side); }
  // Right and bottom, where depths run against the page's coordinates.
  bool IsFar() const { return Outward(m_side) > 0; }

  // The numbers of positions and of depths.
  int Length() const { return IsUpright() ? m_page.height : m_page.width; }
  int Extent() const { return IsUpright() ? m_page.width : m_page.height; }

  // Between a depth and the column or row that has it.
  int CoordinateOf(int depth) const { return IsFar() ? Extent() - 1 - depth : depth; }
  int DepthOf(int coordinate) const { return CoordinateOf(coordinate); }

  // A border's reach is stated as the index of its last pixel on the left and at the top, and as
  // the number of its pixels on the far sides.
  int ReachOf(int depth) const { return depth + IsFar(); }
  int DepthOfReach(int reach) const { return reach - IsFar(); }

  bool IsBlack(int position, int depth) const {
    const int across = CoordinateOf(depth);
    return IsUpright() ? IsBlackAt(m_page, across, position) : IsBlackAt(m_page, position, across);
  }

  // The rectangle of some depths over the positions first..last, or along the whole edge.
  tag_RECT RectOf(const Depths& depths, int first, int last) const {
    const int from = CoordinateOf(IsFar() ? depths.inner : depths.outer);
    const int to = CoordinateOf(IsFar() ? depths.outer : depths.inner);
    return IsUpright() ? MakeRect(from, first, to, last) : MakeRect(first, from, last, to);
  }
  tag_RECT RectOf(const Depths& depths) const { return RectOf(depths, 0, Length() - 1); }

  Depths DepthsOf(const tag_RECT& rect) const {
    return {DepthOf(Edge(rect, m_side)), DepthOf(Edge(rect, Opposite(m_side)))};
  }

 private:
  const tag_IMAGEREC& m_page;
  Side m_side;
};

}  // namespace Ostrem
