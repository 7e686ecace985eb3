// The symbols that a reading found, each once however often it was seen.
#pragma once

#include <span>
#include <vector>

#include <tavip/platform/barcode/engine.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

// Sightings of one symbol may lie this many pixels apart; the engine whitens each symbol that it
// found so much wider, so that the band is not read again just beside it.
constexpr int kSightingFringe = 2;

// The upright rectangle around the pixels.
Rectangle BoundsOf(std::span<const Point> points);

class Sightings {
 public:
  // Sightings are cut to the bitmap.
  explicit Sightings(const Rectangle& bitmap) : m_bitmap(bitmap) {}

  // Gives the sighting its area, around its corners. One symbol can be seen in two bands, from two
  // directions or in two passes, and in parts; the better sighting stands.
  void Add(EngineResult sighting);
  // The symbols from top to bottom, at most `maximum` of them.
  std::vector<EngineResult> Take(int maximum);

 private:
  Rectangle m_bitmap;
  std::vector<EngineResult> m_symbols;
};

}  // namespace Tavrenna
