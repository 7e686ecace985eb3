// Sightings of one symbol have its type and its data, and lie where it lies. A blurred copy is also
// read on the fringe just beyond the ends of the bars, where a sighting touches the symbol without
// overlapping it; and the engine whitens each symbol that much wider than it was found.
#include <algorithm>
#include <cstdint>
#include <tuple>

#include <tavip/platform/barcode/sightings.h>

namespace Tavrenna {
namespace {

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
  // All that it touches are sightings of one symbol, and so are parts of a symbol seen whole, which
  // need not touch each other; the first of the best of them stands for them all.
  const EngineType type = sighting.type;
  const std::vector<std::uint8_t> data = sighting.data;
  const Rectangle area = sighting.area;
  EngineResult best = std::move(sighting);
  bool bestIsNew = true;
  std::erase_if(m_symbols, [&](EngineResult& known) {
    if (known.type != type || known.data != data || !Near(known.area, area, kSightingFringe))
      return false;
    if (known.confidence > best.confidence || (bestIsNew && known.confidence == best.confidence)) {
      best = std::move(known);
      bestIsNew = false;
    }
    return true;
  });
  m_symbols.push_back(std::move(best));
}

std::vector<EngineResult> Sightings::Take(int maximum) {
  std::ranges::stable_sort(m_symbols, {}, [](const EngineResult& symbol) {
    return std::tuple(symbol.area.Y, symbol.area.X);
  });
  m_symbols.resize(std::clamp<int>(maximum, 0, m_symbols.size()));
  return std::move(m_symbols);
}

}  // namespace Tavrenna
