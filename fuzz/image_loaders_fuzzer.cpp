// Feeds arbitrary bytes to the file and memory loaders. Any image file is a good seed.
//
// The input is a file, whose last bytes also choose the page, the kind of load and, for the memory
// loader, what the bytes are claimed to be. Whatever loads must survive being coded again.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <tavip/kit/api/coded_transfer.h>
#include <tavip/kit/api/lifecycle.h>
#include <tavip/kit/core/words.h>
#include <tavip/kit/formats/file_reader.h>
#include <tavip/kit/formats/image_files.h>

namespace {

using namespace Ostrem;

// Larger pages are legal and find nothing new, but would take most of the fuzzer's time.
constexpr std::int64_t kMostPixels = 1 << 20;

// Every input is loaded three times: as a file with default options, as a file with a chosen page
// and options, and as memory in a claimed coding. An error code is an acceptable answer, but an
// image must come back from encoding and decoding with the same size and black pixels. ScopedImage
// holds the images, and after each input the kit's image count must be back at 0.
struct Choices {
  std::uint8_t region[4];
  std::uint8_t xPercent, yPercent, scaleMode, threshold;
  std::uint8_t width, height, coding;
  std::uint8_t pageIndex : 2, useRegion : 1, useScale : 1, reversed : 1, photometric : 1;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckRoundTrip(const ScopedImage& image, int coding) {
  tag_MEMIMAGEINFO info{.image = InfoOfRecord(*image)};
  info.image.formatCode = coding;
  const ScopedImage copy(
      ImageMemOp(ImageMemOp(image.Handle(), kMemEncode, coding, 0, &info), kMemDecode));
  Require(copy && copy->width == image->width && copy->height == image->height);

  const tag_IMAGEREC& before = *image;
  const tag_IMAGEREC& after = *copy;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; x += kWordBits) {
      // Compares a word of pixels at a time. The last word of a row can reach past its end, so the
      // width goes along.
      Require(BlackBits(before.Row(y), x, before.width) == BlackBits(after.Row(y), x, after.width));
    }
  }
}

ZrmResult LoadAsFile(std::span<const std::uint8_t> bytes, int pageIndex,
                     const LoadOptions& options) {
  tag_MEMSTREAM stream{.bytes = {bytes.begin(), bytes.end()}};
  tag_IMAGEREC page;
  // Only exercises the counting of pages: its result is dropped, and the next call describes the
  // page that is wanted.
  GetStreamInfo(stream, kCountPages, page);
  const bool described = GetStreamInfo(stream, pageIndex, page) >= 0;
  // The product is taken in 64 bits, since claimed sizes can overflow an int. 1024 by 1024 just
  // passes. The error code makes the caller treat a skipped page like any failed load.
  if (described && std::int64_t{page.width} * page.height > kMostPixels) return kErrNoMemory;
  return NewImageFromStream(stream, pageIndex, options, "fuzz");
}

ZrmResult LoadFromMemory(std::span<const std::uint8_t> bytes, const Choices& choices, int coding,
                         const LoadOptions& options) {
  // The factor runs from 1 to 8, so a width of 200 with a coding byte of 64 becomes 600. At most
  // 2040 by 255 pixels result, which is below kMostPixels without a check. The data size is the
  // real one, however much the claimed page would need.
  tag_MEMIMAGEINFO info{.image = InfoOfRecord(DescribeImage(
                            choices.width * (1 + choices.coding / 32), choices.height)),
                        .dataSize = std::int32_t(bytes.size()),
                        .fillOrder = choices.reversed ? kFirstPixelLow : kFirstPixelHigh,
                        .photometric = choices.photometric};
  info.image.formatCode = coding;
  return ZRM_ImportFromCallback(&info, 0, bytes.data(), nullptr, options.region, options.xPercent,
                                options.yPercent, options.scale);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  KitStartup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span bytes(data, size);
  Choices choices{};
  // An input shorter than the struct fills only its start, and the rest keeps the zeros from the
  // initialisation.
  std::ranges::copy(bytes.last(std::min(size, sizeof choices)),
                    reinterpret_cast<std::uint8_t*>(&choices));

  constexpr std::array kModes{kScaleAllBlack, kScaleAnyBlack, kScaleSample, kScaleGrey,
                              kScaleThreshold};
  // One byte can serve two fields: a scaleMode of 70 picks mode 70 % 5 = 0 and a maxBlock of 70 /
  // 32 = 2. The threshold is used both unsigned and signed, so 200 also appears as -56.
  const tag_SCALE scale{.mode = kModes[choices.scaleMode % kModes.size()],
                        .maxBlock = std::int16_t(choices.scaleMode / 32),
                        .greyLevels = choices.threshold,
                        .thresholdPercent = std::int8_t(choices.threshold)};
  // The first two values are signed, so 250 becomes -6 and the region can start at negative
  // positions.
  const tag_RECT region = MakeRect(std::int8_t(choices.region[0]), std::int8_t(choices.region[1]),
                                   choices.region[2], choices.region[3]);
  const LoadOptions options{choices.useRegion ? &region : nullptr, choices.xPercent,
                            choices.yPercent, choices.useScale ? &scale : nullptr};
  const int coding = kFormatTiff + choices.coding % 4;

  // All three loads are done, in this order, before the first result is examined.
  for (const ZrmResult result :
       {LoadAsFile(bytes, 0, {}), LoadAsFile(bytes, choices.pageIndex, options),
        LoadFromMemory(bytes, choices, coding, options)}) {
    // A result is either an image or an error, and 0 would be neither.
    Require(result != 0);
    if (const ScopedImage image{result}) CheckRoundTrip(image, coding);
  }
  Require(CountImages() == 0);
  return 0;
}
