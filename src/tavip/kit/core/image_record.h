// The kit's description of one bitonal image.
//
// Pixels are one bit each, rows top-down and `stride` bytes apart. The most significant bit of a
// byte is the leftmost pixel; 1 is white and 0 is black. The buffer has rotatedStride x 8 rows,
// so the image fits into it after a quarter turn too. What lies right of the width or below the
// height is white as a rule, but Invert and ChangeImage leave it black: never count on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <tavip/kit/core/rect.h>
#include <tavip/platform/system/global_memory.h>

namespace Ostrem {

inline constexpr int kMaxImageSize = 32767;  // of either side, in pixels
inline constexpr std::uint16_t kDefaultDpi = 300;
inline constexpr std::uint16_t kDefaultFormatCode = 7;
inline constexpr std::size_t kImageNameSize = 128;

// For formats with metric resolutions. It is one short of the true figure, but files and DIBs have
// been written with it, so it is used both ways.
inline constexpr int kDotsPerMetreAt100Dpi = 3936;

// Bits of tag_IMAGEREC::flags.
inline constexpr std::uint16_t kImageProtected = 4;     // deleting it succeeds and does nothing
inline constexpr std::uint16_t kImageKeepRunCoded = 8;  // ChangeImage keeps the run-coded copy

// Values of tag_IMAGEREC::inUse. The work image of a ROI holds its Access mode there instead.
inline constexpr std::uint16_t kSlotFree = 0;
inline constexpr std::uint16_t kSlotRegistered = 1;
inline constexpr std::uint16_t kSlotHeldByIterator = 0x8000;  // added by MarkImageRecord

// How a straightened image is to be rendered from its source: see cleanup/deskew/transfer.h.
// Angles are in tenths of a degree, and 0 leaves that step out.
struct RenderPlan {
  std::int16_t rotation = 0;
  std::int16_t verticalShear = 0;
  std::int16_t horizontalShear = 0;
  std::int16_t heightBeforeShear = 0;
  std::int16_t widthBeforeShear = 0;
  std::uint8_t fill = 0;  // 255 is white, anything else black
};

// The registry's records own their buffers; a copy of a record is only a view of them.
struct tag_IMAGEREC {
  std::uint16_t inUse = kSlotFree;
  std::uint16_t flags = 0;
  int width = 0;
  int height = 0;
  int stride = 0;         // bytes from one row to the next
  int rotatedStride = 0;  // the stride after a quarter turn
  std::uint16_t verticalDpi = 0;
  std::uint16_t horizontalDpi = 0;
  std::uint16_t formatCode = 0;  // the file format that the image came from
  char name[kImageNameSize] = {};
  std::uint32_t blackRunCounter = 0;    // black pixels that an object iterator has passed
  RenderPlan renderPlan = {};           // the registry only copies it
  std::uint8_t* pixels = nullptr;       // from MemAlloc; null while held run-coded only
  Tavrenna::GlobalHandle runCoded = 0;  // see rle_store.h

  std::uint8_t* Row(int y) { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  const std::uint8_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }

  bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

  // The bytes of the image's rows, and of the whole buffer with its spare rows.
  std::size_t RowsSize() const { return static_cast<std::size_t>(stride) * height; }
  std::size_t BufferSize() const { return static_cast<std::size_t>(stride) * rotatedStride * 8; }
};

// The smallest even stride for rows of so many pixels.
constexpr int StrideFor(int pixels) {
  return static_cast<int>((std::int64_t{pixels} + 15) / 16 * 2);
}

// Sets the size and the two strides that go with it.
constexpr void SetImageSize(tag_IMAGEREC& image, int width, int height) {
  image.width = width;
  image.height = height;
  image.stride = StrideFor(width);
  image.rotatedStride = StrideFor(height);
}

// A record of this size with the default resolution and format, and no buffer.
constexpr tag_IMAGEREC DescribeImage(int width, int height) {
  tag_IMAGEREC image{
      .verticalDpi = kDefaultDpi, .horizontalDpi = kDefaultDpi, .formatCode = kDefaultFormatCode};
  SetImageSize(image, width, height);
  return image;
}

// A record of this size with the resolution, format and name of `model`, and no buffer.
tag_IMAGEREC DescribeImageLike(const tag_IMAGEREC& model, int width, int height);

// True when both sides are 1..kMaxImageSize and the strides can hold them.
bool HasValidGeometry(const tag_IMAGEREC& image);

// Sets a name field, cutting the text to fit.
void SetImageName(char (&name)[kImageNameSize], std::string_view text);

// The text of a name field, whether or not it is terminated.
std::string_view ImageName(const char (&name)[kImageNameSize]);

// A view of the same pixels in which the padding of the rows counts as part of the width.
constexpr tag_IMAGEREC WithPadding(tag_IMAGEREC image) {
  image.width = image.stride * 8;
  return image;
}

constexpr tag_RECT WholePage(const tag_IMAGEREC& image) {
  return MakeRect(0, 0, image.width - 1, image.height - 1);
}

// A rectangle outside the image is left without pixels (see tag_RECT::HasPixels).
constexpr void ClipRectToImage(const tag_IMAGEREC& image, tag_RECT& rect) {
  rect = Intersection(rect, WholePage(image));
}

}  // namespace Ostrem
