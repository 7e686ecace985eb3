// The walk over a page strip by strip, which keeps an algorithm's memory independent of the page's
// size and its pixels in the cache. Every status is checked: a failure throws PageStatusException.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include <tavip/framework/bridge/page_handle.h>

namespace TavIpLib {

// Whole rows of the walked area, one after the other, each starting on a byte.
struct Strip {
  TavmRect rect;  // Where on the page they lie.
  std::size_t rowBytes = 0;
  std::span<std::uint8_t> pixels;

  int Width() const { return rect.right - rect.left; }
  int Rows() const { return rect.bottom - rect.top; }
  // Counted from the strip's own top.
  std::span<std::uint8_t> Row(int row) const { return pixels.subspan(row * rowBytes, rowBytes); }
};

struct StripWalk {
  int format = Tavrenna::kFormatRgb24;  // The format code in which the pixels arrive.
  bool invert = false;
  std::optional<TavmRect> area;  // The whole page unless set.
  // Unless set, as many as fit in 80,000 bytes, and never fewer than one.
  std::optional<int> rowsPerStrip;
  TavmContextStruct* context = nullptr;  // For reading with options; unless set, without any.
};

// The strip's bytes are the visitor's to change, until it returns.
using StripVisitor = std::function<void(Strip& strip)>;

// Visits the strips from top to bottom. An empty area has none.
void ForEachStrip(const TavmPageStruct* page, const StripWalk& walk, const StripVisitor& visit);

// A page in `format` with the size and resolutions of `source`, and no pixels yet.
CTavmPageHandle CreateResultPage(const TavmPageStruct* source, Tavrenna::PageFormat format);

// A finished page in `format` that holds the walked area: each strip as `change` leaves it. A
// change that makes the rows shorter packs them and shortens strip.pixels to match.
TavmPagePtr MapStrips(const TavmPageStruct* source, const StripWalk& walk,
                      Tavrenna::PageFormat format, const StripVisitor& change = {});

}  // namespace TavIpLib
