/*
 * Copies DIB headers and palettes between byte blocks and structs, checking the length of the
 * block before touching it.
 */
#include <cstring>

#include <tavip/platform/system/dib.h>

namespace Tavrenna {

std::optional<BITMAPINFOHEADER> ReadDibHeader(std::span<const std::uint8_t> dib) {
  BITMAPINFOHEADER header;
  if (dib.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, dib.data(), sizeof header);
  return header;
}

std::span<std::uint8_t> WriteDibHeader(std::span<std::uint8_t> dib, const BITMAPINFOHEADER& header,
                                       std::span<const RGBQUAD> palette) {
  const std::size_t rowsOffset = sizeof header + palette.size_bytes();
  if (dib.size() < rowsOffset) return {};
  std::memcpy(dib.data(), &header, sizeof header);
  // Without a palette the block may end right after the header, and this index would then lie past
  // its end.
  if (!palette.empty()) std::memcpy(&dib[sizeof header], palette.data(), palette.size_bytes());
  return dib.subspan(rowsOffset);
}

}  // namespace Tavrenna
