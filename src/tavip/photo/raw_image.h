// The image type of the document-photo library, and the size limits that its operations observe.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include <tavip/photo/raw_array.h>
#include <tavip/photo/raw_point.h>

namespace TavIpLib::Photo {

inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kWhite = 255;
inline constexpr int kGreyLevels = 256;

// Channel counts.
inline constexpr int kGrey = 1;
inline constexpr int kColour = 3;
inline constexpr int kColourAndAlpha = 4;

// Interleaved 8-bit pixels, rows top-down without padding. The bytes of a pixel keep the order
// they came in; whatever weighs colours reads them as blue, green, red.
//
// The only failure anywhere in the library is std::bad_alloc, which an image of 2^31 pixels or
// more also gives. Separate images may be used on separate threads.
class RawImage {
 public:
  RawImage() = default;
  // A black image.
  RawImage(int width, int height, int channels);
  // A copy of `source`, flagged bilevel if it turns out to be.
  RawImage(int width, int height, int channels, const std::uint8_t* source, int sourceStride);
  // An empty image that Create will lay out in `storage`, which may be borrowed.
  explicit RawImage(RawArray<std::uint8_t> storage);

  RawImage(const RawImage& other) { *this = other; }
  RawImage(RawImage&& other) noexcept { MoveFrom(other); }
  RawImage& operator=(const RawImage& other);
  RawImage& operator=(RawImage&& other) noexcept;
  ~RawImage() = default;

  // Gives the image a new shape; negative sizes count as 0 and unknown channel counts as 1.
  // Rows are copied from `source`, `sourceStride` bytes apart (0: no padding); without a source
  // the block keeps the bytes it has. A borrowed block that is too small is left for an own one.
  void Create(int width, int height, int channels, const std::uint8_t* source = nullptr,
              int sourceStride = 0, bool checkBilevel = false);
  // Takes over the block and shape of `other`, which is left empty.
  void MoveFrom(RawImage& other) noexcept;
  // Empties the image but keeps its block.
  void Reset() noexcept;
  // Keeps only the given rectangle, which must lie inside the image, without reallocating.
  void ShrinkTo(int left, int top, int width, int height);

  // Converts in place and clears the bilevel flag; does nothing outside the library limits.
  void ToGrey();
  // What ToGrey would make of a copy, without ever copying the colour pixels.
  RawImage GreyCopy() const;
  // Converts to 3 channels, or to 4 with an opaque fourth byte.
  void ToColour(bool withAlpha);
  void Invert();
  // Stores 0xRRGGBB with red first. Does nothing unless the image has 3 channels and holds (x, y).
  void SetPixelRGB(int x, int y, std::uint32_t rgb);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Channels() const { return m_channels; }
  int Stride() const { return m_width * m_channels; }
  int PixelCount() const { return m_width * m_height; }
  int LargerSide() const { return std::max(m_width, m_height); }
  bool IsEmpty() const { return m_width == 0 || m_height == 0; }
  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= 0 && x < m_width && y >= 0 && y < m_height;
  }

  // Bilevel: one channel, and known to be black and white only.
  bool IsBilevel() const { return m_bilevel; }
  void SetBilevel(bool bilevel) { m_bilevel = bilevel && !IsColour(); }
  bool IsGrey() const { return !IsColour() && !m_bilevel; }
  bool IsColour() const { return m_channels != kGrey; }
  bool HasAlpha() const { return m_channels == kColourAndAlpha; }

  std::ptrdiff_t RowOffset(int y) const { return std::ptrdiff_t{y} * Stride(); }
  std::ptrdiff_t PixelOffset(int x, int y) const { return RowOffset(y) + x * m_channels; }
  std::uint8_t* Row(int y) { return m_pixels.data() + RowOffset(y); }
  const std::uint8_t* Row(int y) const { return m_pixels.data() + RowOffset(y); }
  // Null for a row that the image does not have.
  std::uint8_t* CheckedRow(int y) { return y >= 0 && y < m_height ? Row(y) : nullptr; }
  const std::uint8_t* CheckedRow(int y) const { return y >= 0 && y < m_height ? Row(y) : nullptr; }
  std::uint8_t* Pixel(int x, int y) { return m_pixels.data() + PixelOffset(x, y); }
  const std::uint8_t* Pixel(int x, int y) const { return m_pixels.data() + PixelOffset(x, y); }

  // The bytes of all rows.
  std::span<std::uint8_t> Bytes() { return {Row(0), Row(m_height)}; }
  std::span<const std::uint8_t> Bytes() const { return {Row(0), Row(m_height)}; }
  // The whole array, with its spare bytes after the last row.
  const RawArray<std::uint8_t>& Pixels() const { return m_pixels; }

 private:
  RawArray<std::uint8_t> m_pixels;
  int m_width = 0;
  int m_height = 0;
  int m_channels = kGrey;
  bool m_bilevel = false;
};

// The library limits are process-wide; change them only while no operation runs.
inline constexpr int kDefaultMinSide = 100;
inline constexpr double kDefaultMaxAspect = 30.0;

int MinSide();
double MaxAspect();
// Stores at least 0.
void SetMinSide(int pixels);
// Stores at least 1.
void SetMaxAspect(double ratio);

// Not empty, no side below MinSide, and the longer side at most MaxAspect times the shorter.
bool IsWithinLimits(const RawImage& image);

}  // namespace TavIpLib::Photo
