/*
 * Holds an image as one block of unpadded rows plus its shape, and copies, crops and converts it.
 * Constructors and copies go through Create, which empties the image first and sets the new shape
 * only once the block is there. Conversion to grey writes into the block it reads or into a fresh
 * one, whereas ToColour builds a second image and takes it over through MoveFrom. The process-wide
 * limits at the end decide whether the grey conversions run at all.
 */
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include <tavip/photo/pixel_access.h>
#include <tavip/photo/raw_image.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib::Photo {
namespace {

constexpr std::size_t kSpareBytes = 4;
constexpr std::uint8_t kOpaque = 255;

// The first of every four pixels is weighed finely, the other three coarsely.
constexpr std::size_t kGreyGroup = 4;
// A whole number of groups, so that the pattern of fine and coarse pixels runs on across batches
// as if the image were weighed in one go.
constexpr std::size_t kGreyBatch = 1024 * kGreyGroup;

std::atomic<int> g_minSide = kDefaultMinSide;
std::atomic<double> g_maxAspect = kDefaultMaxAspect;

// The weights add up to 65536, so the shift divides by their sum and white stays exactly 255.
constexpr std::uint8_t FineGrey(const std::uint8_t* pixel) {
  return static_cast<std::uint8_t>((7471 * pixel[0] + 38470 * pixel[1] + 19595 * pixel[2]) >> 16);
}

TAVIP_HOT_LOOP void WeighColours(const std::uint8_t* colour, int channels, std::size_t count,
                                 std::uint8_t* __restrict grey) {
  WithPixelSize(channels, [&](auto size) {
    const std::size_t grouped = count - count % kGreyGroup;
    // Weighs the first pixel of each group too, which the next loop overwrites. Of 10 pixels, 0,
    // 4, 8 and 9 end up fine and the other six coarse.
    for (std::size_t i = 0; i < grouped; ++i) grey[i] = CoarseGrey(colour + i * size);
    for (std::size_t i = 0; i < grouped; i += kGreyGroup) grey[i] = FineGrey(colour + i * size);
    for (std::size_t i = grouped; i < count; ++i) grey[i] = FineGrey(colour + i * size);
  });
}

// `grey` may be the image's own block: each batch is read in full before it is stored.
void WriteGreyPixels(const RawImage& image, std::uint8_t* grey) {
  std::array<std::uint8_t, kGreyBatch> batch;
  const std::size_t total = image.PixelCount();
  // In place, the writing never overtakes the reading: after n pixels, n grey bytes are stored and
  // the next read starts at byte 3n or 4n.
  for (std::size_t done = 0; done < total; done += kGreyBatch) {
    const std::size_t count = std::min(kGreyBatch, total - done);
    WeighColours(image.Row(0) + done * image.Channels(), image.Channels(), count, batch.data());
    std::memcpy(grey + done, batch.data(), count);
  }
}

bool IsBlackOrWhite(std::uint8_t level) {
  return level == kBlack || level == kWhite;
}

}  // namespace

RawImage::RawImage(int width, int height, int channels) {
  Create(width, height, channels);
}

RawImage::RawImage(int width, int height, int channels, const std::uint8_t* source,
                   int sourceStride) {
  Create(width, height, channels, source, sourceStride, /*checkBilevel=*/true);
}

RawImage::RawImage(RawArray<std::uint8_t> storage) : m_pixels(std::move(storage)) {}

RawImage& RawImage::operator=(const RawImage& other) {
  if (this == &other) return *this;
  Create(other.m_width, other.m_height, other.m_channels, other.Row(0));
  m_bilevel = other.m_bilevel;
  return *this;
}

RawImage& RawImage::operator=(RawImage&& other) noexcept {
  MoveFrom(other);
  return *this;
}

void RawImage::Create(int width, int height, int channels, const std::uint8_t* source,
                      int sourceStride, bool checkBilevel) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (channels != kColour && channels != kColourAndAlpha) channels = kGrey;
  // Keeps both the stride and the pixel count within int, and throws while the old image is still
  // whole. 40000 by 60000 pixels are refused.
  if (std::int64_t{width} * std::max(height, channels) > std::numeric_limits<int>::max()) {
    throw std::bad_alloc();
  }

  const int stride = width * channels;
  const std::size_t byteCount = static_cast<std::size_t>(stride) * height;
  Reset();  // Stays consistent if the allocation fails.
  // The spare bytes do not count here: a borrowed block of exactly byteCount bytes is used, and
  // Resize then leaves it alone.
  if (m_pixels.borrowed() && m_pixels.size() < byteCount) m_pixels = {};
  m_pixels.Resize(byteCount == 0 ? 0 : byteCount + kSpareBytes);
  m_width = width;
  m_height = height;
  m_channels = channels;
  if (!source || IsEmpty()) return;

  const std::ptrdiff_t pitch = sourceStride == 0 ? stride : sourceStride;
  // A negative stride steps to lower addresses, so only its magnitude limits the copy. For 30-byte
  // rows, strides of 32 and -32 both copy 30 bytes, a stride of 20 only 20.
  const auto rowBytes = static_cast<std::size_t>(std::min<std::ptrdiff_t>(stride, std::abs(pitch)));
  for (int y = 0; y < height; ++y) std::memmove(Row(y), source + y * pitch, rowBytes);
  m_bilevel = checkBilevel && !IsColour() && std::all_of(Row(0), Row(height), IsBlackOrWhite);
}

void RawImage::MoveFrom(RawImage& other) noexcept {
  // Without this, the Reset below would empty an image that is moved onto itself.
  if (this == &other) return;
  m_pixels = std::move(other.m_pixels);
  m_width = other.m_width;
  m_height = other.m_height;
  m_channels = other.m_channels;
  m_bilevel = other.m_bilevel;
  other.Reset();
}

void RawImage::Reset() noexcept {
  m_pixels.Clear();
  m_width = 0;
  m_height = 0;
  m_channels = kGrey;
  m_bilevel = false;
}

void RawImage::ShrinkTo(int left, int top, int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * m_channels;
  // Going from the top down, each row lands at or before its old place, so no row is overwritten
  // before it is read. Pixel() still needs the old width, which is why the shape changes last.
  for (int y = 0; y < height; ++y) {
    std::memmove(m_pixels.data() + y * rowBytes, Pixel(left, top + y), rowBytes);
  }
  m_width = width;
  m_height = height;
}

void RawImage::ToGrey() {
  if (!IsWithinLimits(*this)) return;
  if (IsColour()) WriteGreyPixels(*this, m_pixels.data());
  m_channels = kGrey;
  m_bilevel = false;
}

RawImage RawImage::GreyCopy() const {
  if (!IsWithinLimits(*this)) return *this;
  RawImage grey;
  grey.Create(m_width, m_height, kGrey, IsColour() ? nullptr : Row(0));
  if (IsColour()) WriteGreyPixels(*this, grey.Row(0));
  return grey;
}

void RawImage::ToColour(bool withAlpha) {
  const int channels = withAlpha ? kColourAndAlpha : kColour;
  if (m_channels == channels) return;

  RawImage result(m_width, m_height, channels);
  // A step of 0 reads the single grey byte three times: 90 becomes 90, 90, 90.
  const int sampleStep = IsColour() ? 1 : 0;
  const std::uint8_t* from = Row(0);
  const std::span<std::uint8_t> bytes = result.Bytes();
  for (std::size_t at = 0; at < bytes.size(); at += channels, from += m_channels) {
    for (int c = 0; c < kColour; ++c) bytes[at + c] = from[c * sampleStep];
    if (withAlpha) bytes[at + kColour] = kOpaque;
  }
  MoveFrom(result);
}

void RawImage::Invert() {
  for (std::uint8_t& level : Bytes()) level = kWhite - level;
}

void RawImage::SetPixelRGB(int x, int y, std::uint32_t rgb) {
  if (m_channels == kColour && Contains(x, y)) StoreRgb(Pixel(x, y), rgb);
}

int MinSide() {
  return g_minSide;
}

double MaxAspect() {
  return g_maxAspect;
}

void SetMinSide(int pixels) {
  g_minSide = std::max(pixels, 0);
}

void SetMaxAspect(double ratio) {
  // With 1.0 as the first argument, a ratio that is not a number also ends up as 1.
  g_maxAspect = std::max(1.0, ratio);
}

bool IsWithinLimits(const RawImage& image) {
  const int shorter = std::min(image.Width(), image.Height());
  // MinSide may be 0, so the test against 0 is what keeps the division valid. By default 3000 by
  // 100 passes and 3001 by 100 does not.
  return shorter > 0 && shorter >= MinSide() &&
         static_cast<double>(image.LargerSide()) / shorter <= MaxAspect();
}

}  // namespace TavIpLib::Photo
