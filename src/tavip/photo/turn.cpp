/*
 * Turns an image in place: a half turn swaps pixels within its own buffer, while a quarter turn
 * gathers the source's columns as the rows of a new image that then replaces it.
 */
#include <algorithm>
#include <vector>

#include <tavip/photo/pixel_access.h>
#include <tavip/photo/turn.h>

namespace TavIpLib::Photo {

void HalfTurn(RawImage& image) {
  WithPixelSize(image.Channels(), [&](auto size) {
    std::uint8_t* front = image.Row(0);
    // One past the last pixel, since the loop steps back before it swaps. Of 5 pixels, 2 pairs
    // swap and the middle one stays.
    std::uint8_t* back = image.Row(image.Height());
    for (int pairs = image.PixelCount() / 2; pairs > 0; --pairs, front += size) {
      back -= size;
      std::swap_ranges(front, front + size, back);
    }
  });
}

void QuarterTurn(RawImage& image, bool counterClockwise) {
  if (image.HasAlpha()) image.ToColour(false);

  // Each row of the result is a column of the source.
  RawImage result(image.Height(), image.Width(), image.Channels());
  std::vector<std::ptrdiff_t> offsets(image.Height());
  for (int y = 0; y < image.Height(); ++y) offsets[y] = image.RowOffset(y);
  // Clockwise, the bottom row's pixel comes first in each new row; counterclockwise, the top row's
  // does, with columns taken from the right.
  if (!counterClockwise) std::ranges::reverse(offsets);
  for (int y = 0; y < result.Height(); ++y) {
    const int column = counterClockwise ? image.Width() - 1 - y : y;
    GatherPixels(image.Pixel(column, 0), offsets, image.Channels(), result.Row(y));
  }
  result.SetBilevel(image.IsBilevel());
  image.MoveFrom(result);
}

void Rotate(RawImage& image, int degrees) {
  if (!IsWithinLimits(image)) return;
  if (degrees == 180) {
    HalfTurn(image);
  } else if (degrees == 90 || degrees == 270 || degrees == -90) {
    QuarterTurn(image, /*counterClockwise=*/degrees != 90);
  }
}

}  // namespace TavIpLib::Photo
