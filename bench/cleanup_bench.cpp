/*
 * Times the kit's cleanup filters on scans and on random noise. Each filter is wrapped in a
 * function that takes only a page handle and fixes the limits, so that one loop, CleanCopies, can
 * run them all through a Cleaner pointer. Cleanup and CleanupOnNoise start the kit, make the dirty
 * page and pass both on; the registrations at the end pair filters with pages.
 */
#include <benchmark/benchmark.h>

#include <tavip/kit/api/kit.h>

#include "bench/common/kit_pages.h"
#include "support/kit_pictures.h"

namespace {

using namespace Ostrem;

using Cleaner = ZrmResult (*)(int handle);

// Every run gets the dirty page again.
void CleanCopies(benchmark::State& state, const ScopedImage& dirty, Cleaner clean) {
  // The working page starts as a clone and is refilled in each round, so the loop needs no new
  // image and the dirty page stays as it was.
  const ScopedImage page(CloneImage(dirty.Handle()));
  for (auto _ : state) {
    // The filters work on the page itself, so it has to be restored, but the clock stops meanwhile
    // and only the filter is timed.
    state.PauseTiming();
    CopyImage(page.Handle(), dirty.Handle());
    state.ResumeTiming();
    if (clean(page.Handle()) < 0) state.SkipWithError("the kit failed");
  }
}

void Cleanup(benchmark::State& state, Cleaner clean, const char* scan = "text.tif") {
  // The kit is declared first and so stops last, after the temporary page has been released.
  const TavIpTest::KitScope kit;
  CleanCopies(state, TavIpBench::KitPage(scan), clean);
}

// With a long mean run, nearly every run is the seed of a line.
void CleanupOnNoise(benchmark::State& state, Cleaner clean, int meanRun = 1) {
  const TavIpTest::KitScope kit;
  CleanCopies(state, TavIpTest::RandomPicture(2528, 3300, 1, 0.5, meanRun), clean);
}

// All with the filters' defaults at 300 dpi.

ZrmResult Specks(int page) {
  // Since 3 x 3 is 9, the area limit admits whatever fits the width and height.
  const tag_NOISE limits{.MaxWidth = 3, .MaxHeight = 3, .MaxArea = 9, .MinDist = 1};
  return ZRM_CleanNoise(page, &limits);
}

ZrmResult Borders(int page) {
  return ZRM_CleanBordersEx(page, nullptr, nullptr, true);
}

ZrmResult Holes(int page) {
  return ZRM_RemovePunchHoles(page, nullptr);
}

template <bool kStraight>
ZrmResult Lines(int page) {
  // The same limits serve for both pointer arguments, and only StraightLine differs between the
  // two instances.
  const tag_LINES lines{
      .MinLength = 150, .MaxGap = 3, .Curvature = 33, .MaxAngle = -1, .StraightLine = kStraight};
  return ZRM_CorrectLines(page, kLinesErase | kLinesRepairStrokes, &lines, &lines);
}

ZrmResult Halftone(int page) {
  return ZRM_RemoveHalftone(page, nullptr);
}

BENCHMARK_CAPTURE(Cleanup, Specks, Specks);
BENCHMARK_CAPTURE(Cleanup, Borders, Borders);
BENCHMARK_CAPTURE(Cleanup, Holes, Holes);
BENCHMARK_CAPTURE(Cleanup, StraightLines, Lines<true>);
BENCHMARK_CAPTURE(Cleanup, TracedLines, Lines<false>);
BENCHMARK_CAPTURE(Cleanup, TracedLinesOnPicture, Lines<false>, "halftone.tif");
BENCHMARK_CAPTURE(Cleanup, Halftone, Halftone);
BENCHMARK_CAPTURE(Cleanup, HalftoneOnPicture, Halftone, "halftone.tif");
BENCHMARK_CAPTURE(CleanupOnNoise, Specks, Specks);
BENCHMARK_CAPTURE(CleanupOnNoise, Holes, Holes);
BENCHMARK_CAPTURE(CleanupOnNoise, Halftone, Halftone);
BENCHMARK_CAPTURE(CleanupOnNoise, TracedLines, Lines<false>);
// The 40 is the mean run, which the noise benchmarks above leave at 1.
BENCHMARK_CAPTURE(CleanupOnNoise, StraightLinesInStreaks, Lines<true>, 40);
BENCHMARK_CAPTURE(CleanupOnNoise, TracedLinesInStreaks, Lines<false>, 40);

}  // namespace
