// The corner finder fits four borders through whatever edges a picture has; they are taken for a
// sheet only if they bound something of a sheet's size.
#include <algorithm>
#include <array>

#include <tavip/photo/corner_finder.h>
#include <tavip/photo/document_crop.h>
#include <tavip/photo/perspective_crop.h>

namespace TavIpLib::Photo {
namespace {

// Heavy noise is edge all over, so its "borders" lie within this many pixels of the picture's.
constexpr int kRimWidth = 5;
// The edges around a mere speck or scratch are up to this far apart.
constexpr int kSpeckSide = 12;
// A sheet whose four borders all show is hardly larger than the picture.
constexpr double kMaxAreaInPictures = 1.5;

bool IsRimOf(const RawImage& photo, const RawArray<RawPoint>& corners) {
  const int right = photo.Width() - 1;
  const int bottom = photo.Height() - 1;
  const std::array<RawPoint, kQuadCorners> frame{
      {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}}};
  return std::ranges::equal(corners, frame, [](RawPoint corner, RawPoint own) {
    return IsInRange(corner.x, own.x - kRimWidth, own.x + kRimWidth) &&
           IsInRange(corner.y, own.y - kRimWidth, own.y + kRimWidth);
  });
}

// The corner finder fits lines through whatever edges there are, also where there is no sheet.
bool MayBeSheet(const RawImage& photo, const RawArray<RawPoint>& corners) {
  const auto [width, height] = SizeOfQuad(corners);
  return std::min(width, height) > kSpeckSide &&
         static_cast<double>(width) * height <= kMaxAreaInPictures * photo.PixelCount() &&
         !IsRimOf(photo, corners);
}

}  // namespace

void CropToDocument(RawImage& photo) {
  if (!IsWithinLimits(photo)) return;
  const RawArray<RawPoint> corners = FindDocumentCorners(photo);
  if (MayBeSheet(photo, corners)) PerspectiveCrop(photo, corners);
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
