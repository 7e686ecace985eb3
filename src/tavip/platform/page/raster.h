// Direct access to the pixels of pages, for code that works on a page as a whole. Unlike the Tavm
// functions, everything here and in the headers that build on it throws PageException.
#pragma once

#include <cstddef>
#include <cstdint>

#include <tavip/platform/page/page.h>

namespace Tavrenna {

// Pixels in memory that belong to someone else, with what is needed to make sense of them.
struct Raster {
  PageFormat format;
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;   // The top row.
  std::ptrdiff_t stride = 0;              // From one row to the one below, in bytes.
  const TavmColorMap* palette = nullptr;  // Null or empty stands for a ramp from black to white.
  std::int32_t xResolution = 0;           // Packed.
  std::int32_t yResolution = 0;
  std::int32_t orientation = 1;

  const std::uint8_t* Row(int y) const { return pixels + y * stride; }
  std::size_t RowBytes() const { return format.RowBytes(width); }
};

// The pixels of a readable page; valid until the page is changed or freed.
Raster ViewPage(const TavmPageStruct* page);

// A new page whose rows are all there but hold nothing yet: its maker must write every one.
class PageCanvas {
 public:
  // Resolution, orientation and, for a palette format, the palette are those of `model`.
  PageCanvas(const Raster& model, PageFormat format, int width, int height);

  std::uint8_t* Row(int y) { return m_pixels + y * m_rowBytes; }
  std::size_t RowBytes() const { return m_rowBytes; }
  TavmPageStruct* Page() { return m_page.get(); }
  TavmPagePtr Finish() { return std::move(m_page); }

 private:
  TavmPagePtr m_page;
  std::uint8_t* m_pixels = nullptr;
  std::size_t m_rowBytes = 0;
};

TavmPagePtr NewEmptyPage();

// A new page with the same pixels in the same format.
TavmPagePtr CopyToPage(const Raster& source);

// Gives `target` the tags and pixels of `source`; its address and reference count stay.
void ReplacePage(TavmPageStruct& target, TavmPagePtr source);

// The value at column x of a row of 1, 2, 4 or 8 bits a pixel.
inline unsigned GetSample(const std::uint8_t* row, std::size_t x, int bits) {
  const std::size_t bit = x * bits;
  return row[bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1);
}

// Its counterpart, for a row that was zeroed beforehand.
inline void PutSample(std::uint8_t* row, std::size_t x, int bits, unsigned value) {
  const std::size_t bit = x * bits;
  row[bit / 8] |= static_cast<std::uint8_t>(value << (8 - bits - bit % 8));
}

}  // namespace Tavrenna
