// The document-photo library on a 12-megapixel colour photo.
#include <benchmark/benchmark.h>

#include <tavip/photo/adaptive_binarise.h>
#include <tavip/photo/auto_perspective.h>
#include <tavip/photo/capture_quality.h>
#include <tavip/photo/corner_finder.h>
#include <tavip/photo/crop.h>

#include "bench/common/filters.h"
#include "support/document_photo.h"

namespace {

using namespace TavIpLib::Photo;

// The photo is drawn once, on first use, and shared by the benchmarks here as a constant.
// Operations that take a RawImage by reference go through TimeOnPhoto, which restores the pixels
// after every iteration. The crop benchmark instead builds a page from the same pixels and leaves
// the loop to MeasureFilter.
const RawImage& PhonePhoto() {
  static const RawImage photo = TavIpTest::DrawDocumentPhoto(
      {.width = 4000, .height = 3000, .clockwiseDegrees = 4, .tilt = 0.05});
  return photo;
}

// Times `operation` alone, on a fresh copy of the photo each time.
template <typename Operation>
void TimeOnPhoto(benchmark::State& state, Operation operation) {
  RawImage image = PhonePhoto();
  for (auto _ : state) {
    operation(image);
    // Restoring the photo copies 36 million bytes, which would blur the figure for a quick
    // operation, so the clock stands still meanwhile. The first iteration uses the copy made
    // before the loop.
    state.PauseTiming();
    image = PhonePhoto();
    state.ResumeTiming();
  }
}

void PhotoFindCorners(benchmark::State& state) {
  TimeOnPhoto(state, [](RawImage& image) { benchmark::DoNotOptimize(FindDocumentCorners(image)); });
}
BENCHMARK(PhotoFindCorners);

void PhotoCropFilter(benchmark::State& state) {
  using namespace Tavrenna;
  const RawImage& photo = PhonePhoto();
  TavIp::Crop crop;
  crop.SetMode(TavIp::Crop::CropMode::PhotoCrop);
  TavIpBench::MeasureFilter(state, crop,
                            *TavImage::FromPixels(ColorFormat::Rgb, photo.Width(), photo.Height(),
                                                  photo.Bytes(), 72, 72));
}
BENCHMARK(PhotoCropFilter);

void PhotoAdaptiveBinarise(benchmark::State& state) {
  const auto window = static_cast<int>(state.range(0));
  const bool markAmbiguous = state.range(1) != 0;
  TimeOnPhoto(state, [&](RawImage& image) { AdaptiveBinarise(image, 10, window, markAmbiguous); });
}
// Four windows times two flags make eight runs. The largest window is wider than both sides of the
// 4000 by 3000 photo.
BENCHMARK(PhotoAdaptiveBinarise)
    ->ArgNames({"window", "ambiguous"})
    ->ArgsProduct({{3, 41, 801, 100001}, {0, 1}});

void PhotoAutoPerspective(benchmark::State& state) {
  TimeOnPhoto(state, AutoPerspective);
}
BENCHMARK(PhotoAutoPerspective);

void PhotoWeightedQuality(benchmark::State& state) {
  TimeOnPhoto(state, [](RawImage& image) {
    benchmark::DoNotOptimize(
        WeightedQuality(image, {kTestGlare, kTestCoverage, kTestSquareness}, {1, 1, 1}));
  });
}
BENCHMARK(PhotoWeightedQuality);

}  // namespace
