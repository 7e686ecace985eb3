// Sightings of one symbol have its type and its data, and lie where it lies. A blurred copy is also
// read on the fringe just beyond the ends of the bars, where a sighting touches the symbol without
// overlapping it; and the engine whitens each symbol that much wider than it was found.
#include <algorithm>
#include <tuple>

#include <tavip/platform/barcode/sightings.h>

namespace Tavrenna {
namespace {

constexpr int kFringe = 2;

// Whether two rectangles overlap or come within `gap` pixels of each other.
bool Near(const Rectangle& a, const Rectangle& b, int gap) {
  return Intersection({a.X - gap, a.Y - gap, a.Width + 2 * gap, a.Height + 2 * gap}, b) !=
         Rectangle::Empty;
}

}  // namespace

Rectangle BoundsOf(std::span<const Point> points) {
  const auto [left, right] = std::ranges::minmax_element(points, {}, &Point::X);
  const auto [top, bottom] = std::ranges::minmax_element(points, {}, &Point::Y);
  return {left->X, top->Y, right->X - left->X + 1, bottom->Y - top->Y + 1};
}

void Sightings::Add(EngineResult sighting) {
  // Corners measured beyond the edge, or given there, are cut to the bitmap.
  for (Point& corner : sighting.corners) {
    corner = {std::clamp(corner.X, m_bitmap.X, m_bitmap.X + m_bitmap.Width - 1),
              std::clamp(corner.Y, m_bitmap.Y, m_bitmap.Y + m_bitmap.Height - 1)};
  }
  sighting.area = BoundsOf(sighting.corners);
  const auto same = std::ranges::find_if(m_symbols, [&](const EngineResult& known) {
    return known.type == sighting.type && known.data == sighting.data &&
           Near(known.area, sighting.area, kFringe);
  });
  if (same == m_symbols.end()) {
    m_symbols.push_back(std::move(sighting));
  } else if (sighting.confidence > same->confidence) {
    *same = std::move(sighting);
  }
}

std::vector<EngineResult> Sightings::Take(int maximum) {
  std::ranges::stable_sort(m_symbols, {}, [](const EngineResult& symbol) {
    return std::tuple(symbol.area.Y, symbol.area.X);
  });
  m_symbols.resize(std::clamp<int>(maximum, 0, m_symbols.size()));
  return std::move(m_symbols);
}

}  // namespace Tavrenna
