// Besides a photo, its operations hold no more than three copies of its bytes at any time. Blocks
// of operator new are counted, which is where the library takes its memory from.
#include <cstdlib>
#include <functional>
#include <new>

#include <gtest/gtest.h>
#include <malloc.h>

#include <tavip/photo/adaptive_binarise.h>
#include <tavip/photo/auto_perspective.h>
#include <tavip/photo/capture_quality.h>
#include <tavip/photo/content_crop.h>
#include <tavip/photo/document_crop.h>
#include <tavip/photo/morphology.h>
#include <tavip/photo/resize.h>
#include <tavip/photo/similarity.h>

#include "support/document_photo.h"

namespace {

std::size_t g_liveBytes = 0;
std::size_t g_peakBytes = 0;

}  // namespace

// Not inlined, or the compiler would take the pairing of new with free for a mistake.
[[gnu::noinline]] void* operator new(std::size_t size) {
  void* block = std::malloc(size + !size);
  if (!block) throw std::bad_alloc();
  g_liveBytes += malloc_usable_size(block);
  g_peakBytes = std::max(g_peakBytes, g_liveBytes);
  return block;
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
  if (block) g_liveBytes -= malloc_usable_size(block);
  std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

namespace TavIpLib::Photo {
namespace {

using namespace TavIpTest;

// How many copies of the photo's bytes `work` holds at most besides the photo.
double PeakInPhotos(const RawImage& photo, const std::function<void(RawImage&)>& work) {
  RawImage image = photo;
  const std::size_t before = g_liveBytes;
  g_peakBytes = before;
  work(image);
  return static_cast<double>(g_peakBytes - before) / static_cast<double>(photo.Bytes().size());
}

// Three, and a few rows and tables.
constexpr double kMostCopies = 3.05;

TEST(PeakMemory, StaysWithinFourPhotos) {
  const std::pair<const char*, std::function<void(RawImage&)>> operations[] = {
      {"document", CropToDocument},
      {"perspective", AutoPerspective},
      {"binarise", [](RawImage& image) { AdaptiveBinarise(image, 10, 0, true); }},
      {"content", [](RawImage& image) { CropToContent(image, 0.01, 0.02); }},
      {"shrink", [](RawImage& image) { ResizeBilinear(image, 1000, 0); }},
      {"scores",
       [](RawImage& image) {
         WeightedQuality(image, {1, 2, 3}, {1, 1, 1});
       }},
      {"similarity", [](RawImage& image) { Similarity(image, image); }}};
  for (const int channels : {1, 3}) {
    const RawImage photo = DrawDocumentPhoto(
        {.width = 1200, .height = 900, .channels = channels, .clockwiseDegrees = 3, .tilt = 0.05});
    for (const auto& [name, operation] : operations) {
      EXPECT_LE(PeakInPhotos(photo, operation), kMostCopies) << name << " on " << channels;
    }
  }
}

}  // namespace
}  // namespace TavIpLib::Photo
