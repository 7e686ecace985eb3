#include <algorithm>

#include <tavip/photo/corner_finder.h>
#include <tavip/photo/document_crop.h>
#include <tavip/photo/perspective_crop.h>

namespace TavIpLib::Photo {

void CropToDocument(RawImage& photo) {
  if (IsWithinLimits(photo)) PerspectiveCrop(photo, FindDocumentCorners(photo));
}

// In place is safe because every byte is written at or before the first one it is built from.
std::size_t PackBilevelRows(int width, int height, std::span<std::uint8_t> buffer) {
  constexpr int kBitsPerByte = 8;
  std::size_t read = 0;
  std::size_t written = 0;
  for (int y = 0; y < height; ++y) {
    for (int remaining = width; remaining > 0; remaining -= kBitsPerByte) {
      const int count = std::min(remaining, kBitsPerByte);
      unsigned bits = 0;
      for (int i = 0; i < count; ++i) bits = bits << 1 | (buffer[read++] == kWhite);
      buffer[written++] = static_cast<std::uint8_t>(bits << (kBitsPerByte - count));
    }
  }
  return written;
}

}  // namespace TavIpLib::Photo
