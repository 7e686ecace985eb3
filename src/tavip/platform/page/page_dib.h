// Between pages and packed DIBs in global memory. Failures throw PageException.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <tavip/platform/page/raster.h>
#include <tavip/platform/system/global_memory.h>

namespace Tavrenna {

// A new packed DIB whose rows are all zero, for its maker to fill.
class DibCanvas {
 public:
  // Format, resolution and palette are those of `model`, which is kBgrPage or has one sample.
  DibCanvas(const Raster& model, int width, int height);

  // In the order of storage.
  std::uint8_t* Row(int index) { return m_rows + index * m_stride; }
  GlobalBlock Finish() { return std::move(m_block); }

 private:
  std::size_t m_stride;
  GlobalBlock m_block;
  LockedGlobal m_lock;
  std::uint8_t* m_rows;
};

// The nearest format that DIBs and bitmaps have.
PageFormat DibFormatFor(PageFormat format);

// The colours of a palette with four bytes an entry: blue, green, red, unused.
TavmColorMap ReadQuads(const std::uint8_t* quads, std::size_t count);

// A bottom-up DIB.
GlobalBlock PageToDib(const Raster& page);

// Takes an uncompressed DIB of 1, 4, 8, 24 or 32 bits, bottom-up or top-down, and trusts nothing in
// its header.
TavmPagePtr PageFromDib(std::span<const std::uint8_t> dib);

}  // namespace Tavrenna
