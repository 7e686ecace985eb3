/*
 * Times skew, morphology, smoothing, cropping and text inversion in the kit, and deskewing through
 * the framework. The kit operations are wrapped as functions of a page handle alone, so
 * RepeatOnCopy can run any of them on a copy that it refreshes in each round. Their settings are
 * fixed inside or given as template arguments, since a plain function pointer carries no state.
 * The deskew filters go through MeasureFilter instead.
 */
#include <benchmark/benchmark.h>

#include <tavip/filters/bitonal/deskew.h>
#include <tavip/kit/api/kit.h>

#include "bench/common/filters.h"
#include "bench/common/kit_pages.h"
#include "bench/common/pages.h"
#include "support/kit_pictures.h"

namespace TavIpBench {
namespace {

using namespace Ostrem;
using Tavrenna::TavIp::Deskew;

using Operation = int (*)(ImageHandle);

// Every round gets the page as it came, at the small cost of copying it.
void RepeatOnCopy(benchmark::State& state, const ScopedImage& page, Operation operation) {
  const ScopedImage copy(CloneImage(page.Handle()));
  for (auto _ : state) {
    CopyRecordBits(*copy, *page);
    // A negative result ends the benchmark at once, and the copy is still released on return.
    if (operation(copy.Handle()) < 0) return state.SkipWithError("the kit reported a failure");
  }
}

void Geometry(benchmark::State& state, Operation operation, const char* scan = "text.tif") {
  const TavIpTest::KitScope kit;
  RepeatOnCopy(state, KitPage(scan), operation);
}

void GeometryOnNoise(benchmark::State& state, Operation operation, double blackShare) {
  const TavIpTest::KitScope kit;
  RepeatOnCopy(state, TavIpTest::RandomPicture(2528, 3300, 1, blackShare), operation);
}

int Measure(ImageHandle page) {
  const tag_SKEWMEAS params{.flags = kSkewText | kSkewRows, .maxAngle = 249, .areaPercent = 80};
  // The measured skew is dropped, as only the result code goes back to the loop.
  tag_SKEW skew;
  return ZRM_GetImageSkew(page, &skew, &params);
}

template <std::int16_t kAngle>
int Straighten(ImageHandle page) {
  // Rows and columns get the same angle, 30 or 100 in the registrations below.
  const tag_SKEW skew{.rowAngle = kAngle, .columnAngle = kAngle, .fill = kFillWhite};
  // The new image is released as this returns, so images do not pile up over the rounds. The
  // caller gets a handle that is no longer valid and may only test its sign.
  return ScopedImage(ZRM_SetImageSkew(page, &skew)).Handle();
}

template <int kType, int kDirection = kFattenCross>
int Morph(ImageHandle page) {
  return ZRM_ImageMorphology(page, kType, 1, kDirection);
}

int Smooth(ImageHandle page) {
  return ZRM_SmoothChar(page, kSmoothBumpsFirst | kSmoothCornerBumps | kSmoothCornerNotches);
}

// As in Straighten, the result is released here and only the sign of its handle is of use.
int Crop(ImageHandle page) {
  return ScopedImage(ZRM_CropImage(page, 3, 3, 3, 3)).Handle();
}

int InvertBoxes(ImageHandle page) {
  const tag_INVERTTEXT params{.minWidth = 100, .minHeight = 30, .grow = 1};
  return InvertText(page, &params);
}

void DeskewBitonal(benchmark::State& state) {
  // The temporary page lives until MeasureFilter returns, so passing it by reference holds.
  MeasureFilter(state, Deskew(), *BitonalPage("text.tif"));
}

// The page comes as a function and is called only when the benchmark runs, after main has set the
// page folder. That call comes before the timed loop, so building the page does not count.
void DeskewByFixedAngle(benchmark::State& state, const Tavrenna::TavImage& (*page)()) {
  Deskew filter;
  filter.SetMode(Tavrenna::TavIp::DeskewMode::FixedAngle);
  filter.SetFixedAngle(3);
  MeasureFilter(state, filter, page());
}

BENCHMARK_CAPTURE(Geometry, MeasureSkew, Measure);
BENCHMARK_CAPTURE(Geometry, Shear, Straighten<30>);
BENCHMARK_CAPTURE(Geometry, Rotate, Straighten<100>);
BENCHMARK_CAPTURE(Geometry, Dilate, Morph<kMorphDilate>);
BENCHMARK_CAPTURE(Geometry, Erode, Morph<kMorphErode>);
BENCHMARK_CAPTURE(Geometry, DilateDiagonally, (Morph<kMorphDilate, kMorphDiagonal>));
BENCHMARK_CAPTURE(Geometry, Skeleton, Morph<kMorphSkeleton>);
BENCHMARK_CAPTURE(Geometry, SkeletonOfHalftone, Morph<kMorphSkeleton>, "halftone.tif");
BENCHMARK_CAPTURE(Geometry, Smooth, Smooth);
BENCHMARK_CAPTURE(Geometry, Crop, Crop);
BENCHMARK_CAPTURE(Geometry, InvertText, InvertBoxes, "halftone.tif");
BENCHMARK_CAPTURE(GeometryOnNoise, Skeleton, Morph<kMorphSkeleton>, 0.5);
BENCHMARK_CAPTURE(GeometryOnNoise, SkeletonOfBlackPage, Morph<kMorphSkeleton>, 1.0);
// A black share of 0.995 leaves about 42,000 white pixels among 8.3 million.
BENCHMARK_CAPTURE(GeometryOnNoise, InvertText, InvertBoxes, 0.995);
BENCHMARK(DeskewBitonal);
BENCHMARK_CAPTURE(DeskewByFixedAngle, Grey, GreyPage);
BENCHMARK_CAPTURE(DeskewByFixedAngle, Colour, ColourPage);

}  // namespace
}  // namespace TavIpBench
