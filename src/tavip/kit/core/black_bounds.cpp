/*
 * Finds where the black in a rectangle begins and ends, counts it, and moves the sides of
 * rectangles by it. Questions about columns are answered from a projection, a single row that is
 * black wherever some row of the rectangle is, while questions about rows read the image directly.
 * OutermostBlack builds on both and TightenRect on it in turn. The growing and trimming functions
 * share MoveSides, which lets the sides advance one line at a time by rules that look at the black
 * on a side. Forms that take a handle open the image and reject a null rectangle before they call
 * the others.
 */
#include <algorithm>
#include <array>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/black_bounds.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

// The column projection of a rectangle inside the image; only its own columns mean anything.
class ProjectedColumns {
 public:
  // Black is a 0 bit, so ANDing the rows gathers it: 0xFB and 0xDF, black at columns 5 and 2, give
  // 0xDB, black at both. The rectangle must lie inside the image, since its columns index the rows
  // and the buffer unchecked.
  ProjectedColumns(const tag_IMAGEREC& image, const tag_RECT& inside) {
    const int first = inside.left / 8;
    const int end = inside.right / 8 + 1;
    // Only these bytes are initialised. Bits beside the rectangle within the first and last byte
    // are gathered as well, so readers must keep to its columns.
    std::fill(m_row.begin() + first, m_row.begin() + end, kWhiteByte);
    for (int y = inside.top; y <= inside.bottom; ++y) {
      const std::uint8_t* row = image.Row(y);
      for (int i = first; i < end; ++i) m_row[i] &= row[i];
    }
  }

  const std::uint8_t* Row() const { return m_row.data(); }

 private:
  std::array<std::uint8_t, BytesForPixels(kMaxImageSize)> m_row;
};

// `Rect` is deduced with or without const, so one helper serves both callers that read the
// rectangle and callers that change it.
template <typename Rect, typename Core>
ZrmResult OnRect(ImageHandle image, Rect* rect, Core core) {
  return OnImage(image, Access::kRead, [&](const tag_IMAGEREC& page) {
    return rect ? core(page, *rect) : kErrBadArgument;
  });
}

ZrmResult OutermostBlackByHandle(ImageHandle image, const tag_RECT* rect, Side side) {
  return OnRect(image, rect, [&](const tag_IMAGEREC& page, const tag_RECT& area) {
    return OutermostBlack(page, area, side);
  });
}

int CountBlackOnSide(const tag_IMAGEREC& image, tag_RECT rect, Side side) {
  // `rect` is a copy, so it can be squeezed to the one row or column at `side`: for the right side
  // at 30, left becomes 30 too.
  Edge(rect, Opposite(side)) = Edge(rect, side);
  return CountBlackInRect(image, rect);
}

// How far `side` of `rect` has yet to go outwards to reach that of `bounds`.
int RoomOutwards(const tag_RECT& rect, const tag_RECT& bounds, Side side) {
  // Positive while there is room, 0 on the bound and negative beyond it. A right side at 30 with a
  // bound of 40 has 10 left; a left side at 5 with a bound of 2 has 3.
  return (Edge(bounds, side) - Edge(rect, side)) * Outward(side);
}

// Gives the sides their turns until all have stopped. `step(page, start, side)` moves a side of
// `rect` and tells whether that side goes on.
template <typename Step>
ZrmResult MoveSides(ImageHandle image, tag_RECT* rect, Step step) {
  // The caller's rectangle is clipped to the page even if no side moves afterwards. One without
  // pixels is left at that and gives kOk.
  return OnRect(image, rect, [&](const tag_IMAGEREC& page, tag_RECT& area) {
    ClipRectToImage(page, area);
    const tag_RECT start = area;
    std::vector<Side> moving(std::begin(kAllSides), std::end(kAllSides));
    while (start.HasPixels() && !moving.empty()) {
      // Each moving side advances by at most one step per round, so the sides spread evenly and
      // every test sees how far the neighbours have come. A side that has stopped is erased and
      // gets no further turn, even if its neighbours lengthen it later.
      for (auto side = moving.begin(); side != moving.end();) {
        side = step(page, start, *side) ? side + 1 : moving.erase(side);
      }
    }
    return kOk;
  });
}

ZrmResult Grow(ImageHandle image, tag_RECT* rect, const tag_RECT* limit, bool untilBlack) {
  return MoveSides(image, rect, [&](const tag_IMAGEREC& page, const tag_RECT&, Side side) {
    const tag_RECT bounds = limit ? Intersection(*limit, WholePage(page)) : WholePage(page);
    const auto stopsAt = [&](const tag_RECT& area) {
      // The line examined is as long as the current rectangle, so it grows with the neighbouring
      // sides.
      return RoomOutwards(area, bounds, side) <= 0 ||
             (CountBlackOnSide(page, area, side) > 0) == untilBlack;
    };
    // This looks at the line where the side is now, before it moves at all.
    if (stopsAt(*rect)) return false;
    tag_RECT grown = *rect;
    Edge(grown, side) += Outward(side);
    // A side never rests on black, where the ends of its neighbours would find it too.
    if (untilBlack && stopsAt(grown)) return false;
    *rect = grown;
    return true;
  });
}

}  // namespace

std::vector<std::uint8_t> ColumnProjection(const tag_IMAGEREC& image, const tag_RECT& rect) {
  std::vector<std::uint8_t> projection(image.stride, kWhiteByte);
  // Columns of `rect` are ignored: the projection covers the full page width, so that pixel x of
  // the result is column x of the image.
  const tag_RECT rows =
      Intersection(MakeRect(0, rect.top, kMaxImageSize, rect.bottom), WholePage(image));
  // Copying just the image's width keeps the padding of the result white.
  CopyBits(projection.data(), 0, ProjectedColumns(image, rows).Row(), 0, image.width);
  return projection;
}

std::vector<std::uint8_t> ColumnProjection(ImageHandle image, const tag_RECT& rect) {
  const tag_IMAGEREC* page = PreparedRecord(image);
  return page ? ColumnProjection(*page, rect) : std::vector<std::uint8_t>();
}

int CountBlackColumns(const tag_IMAGEREC& image, const tag_RECT& rect) {
  const tag_RECT inside = Intersection(rect, WholePage(image));
  // An empty intersection has no usable byte range for the projection, so it must not get that
  // far.
  if (!inside.HasPixels()) return 0;
  return CountBlackInRange(inside.left, inside.right + 1, ProjectedColumns(image, inside).Row());
}

ZrmResult CountBlackColumns(ImageHandle image, const tag_RECT* rect) {
  return OnRect(image, rect, [](const tag_IMAGEREC& page, const tag_RECT& area) {
    return CountBlackColumns(page, area);
  });
}

int OutermostBlack(const tag_IMAGEREC& image, const tag_RECT& rect, Side side) {
  const tag_RECT inside = Intersection(rect, WholePage(image));
  if (!inside.HasPixels()) return -1;
  const int from = inside.left;
  const int to = inside.right + 1;
  if (IsLeftOrRight(side)) {
    const auto find = side == Side::kLeft ? FirstBlackInRange : LastBlackInRange;
    // The projection holds every column at once, so either end is found by one search instead of a
    // scan down each column.
    return find(from, to, ProjectedColumns(image, inside).Row());
  }
  // Walks inwards from the chosen side and stops at the first row with black. Both ends are tested
  // because y falls for the bottom side and rises for the top.
  for (int y = Edge(inside, side); y >= inside.top && y <= inside.bottom; y -= Outward(side)) {
    if (NextBlack(image.Row(y), from, to) < to) return y;
  }
  return -1;
}

ZrmResult FirstBlackColumn(ImageHandle image, const tag_RECT* rect) {
  return OutermostBlackByHandle(image, rect, Side::kLeft);
}

ZrmResult LastBlackColumn(ImageHandle image, const tag_RECT* rect) {
  return OutermostBlackByHandle(image, rect, Side::kRight);
}

ZrmResult FirstBlackRow(ImageHandle image, const tag_RECT* rect) {
  return OutermostBlackByHandle(image, rect, Side::kTop);
}

ZrmResult LastBlackRow(ImageHandle image, const tag_RECT* rect) {
  return OutermostBlackByHandle(image, rect, Side::kBottom);
}

int CountBlackInRect(const tag_IMAGEREC& image, const tag_RECT& rect) {
  const tag_RECT inside = Intersection(rect, WholePage(image));
  int count = 0;
  // An empty intersection needs no test of its own: either no row is visited or CountBlackInRange
  // returns 0.
  for (int y = inside.top; y <= inside.bottom; ++y) {
    count += CountBlackInRange(inside.left, inside.right + 1, image.Row(y));
  }
  return count;
}

ZrmResult CountBlackInRect(const tag_IMAGEREC& image, tag_RECT* rect) {
  if (!rect) return kErrBadArgument;
  // The caller gets the clipped rectangle back along with the count.
  ClipRectToImage(image, *rect);
  return CountBlackInRect(image, *rect);
}

ZrmResult CountBlackInRectByHandle(ImageHandle image, tag_RECT* rect) {
  return OnImage(image, Access::kRead,
                 [&](const tag_IMAGEREC& page) { return CountBlackInRect(page, rect); });
}

// Each side is searched within the rectangle as the earlier ones left it. They cut away white
// alone, so only the first search can come up empty; without `markEmpty` the rectangle is then
// still unchanged.
int TightenRect(const tag_IMAGEREC& image, tag_RECT& rect, bool markEmpty) {
  for (const Side side : kAllSides) {
    const int line = OutermostBlack(image, rect, side);
    if (line < 0) {
      if (markEmpty) rect = {-1, -1, -1, -1};
      return 0;
    }
    Edge(rect, side) = ToCoordinate(line);
  }
  return 1;
}

ZrmResult TightenRect(ImageHandle image, tag_RECT* rect, bool markEmpty) {
  return OnRect(image, rect, [&](const tag_IMAGEREC& page, tag_RECT& area) {
    return TightenRect(page, area, markEmpty);
  });
}

// A side moves on over white and halts before the first line with black: from column 10, with 11
// white and 12 black, the right side ends at 11. A side that already touches black stays.
ZrmResult GrowToBlack(ImageHandle image, tag_RECT* rect, const tag_RECT* limit) {
  return Grow(image, rect, limit, true);
}

// A side moves on while it touches black and comes to rest on a white line or at the bounds: with
// 12 and 13 black and 14 white, a right side at 12 ends at 14.
ZrmResult GrowToWhite(ImageHandle image, tag_RECT* rect, const tag_RECT* limit) {
  return Grow(image, rect, limit, false);
}

ZrmResult TrimBlackSides(ImageHandle image, tag_RECT* rect, const tag_RECT* limit, int percent) {
  return MoveSides(image, rect, [&](const tag_IMAGEREC& page, const tag_RECT& start, Side side) {
    const std::int64_t extent = IsLeftOrRight(side) ? start.Width() : start.Height();
    // The last remaining line is kept, as another step would turn the rectangle inside out.
    // `limit` is an inner rectangle that is not cut into: with its left at 8, a left side at 5 has
    // -3 and may go on, and at 8 it has 0 and stops.
    const bool stopped = Edge(*rect, side) == Edge(*rect, Opposite(side)) ||
                         (limit && RoomOutwards(*rect, *limit, side) >= 0);
    if (stopped || CountBlackOnSide(page, *rect, side) <= extent * percent / 100) return false;
    Edge(*rect, side) -= Outward(side);
    return true;
  });
}

}  // namespace Ostrem
