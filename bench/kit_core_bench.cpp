/*
 * Times the kit's basic operations: copying, cutting, turning, fattening, and walking a page's
 * runs and objects. KitCore and KitCoreOnNoise start the kit, make one page and pass it to Repeat,
 * which calls the operation on it over and over. Starting and stopping the kit is timed apart,
 * without a KitScope around it.
 */
#include <benchmark/benchmark.h>

#include <tavip/kit/api/kit.h>
#include <tavip/kit/core/fatten.h>
#include <tavip/kit/core/runs.h>

#include "bench/common/kit_pages.h"
#include "support/kit_pictures.h"

namespace {

using namespace Ostrem;

using Operation = int (*)(ImageHandle);

void Repeat(benchmark::State& state, const ScopedImage& page, Operation operation) {
  // Nothing restores the page between rounds, so an operation that changes it in place goes on
  // from what the last round left. The result is kept alive for the optimiser but not checked for
  // failure.
  for (auto _ : state) benchmark::DoNotOptimize(operation(page.Handle()));
}

void KitCore(benchmark::State& state, Operation operation) {
  const TavIpTest::KitScope kit;
  Repeat(state, TavIpBench::KitPage("text.tif"), operation);
}

// The most runs and merges that a page can have.
void KitCoreOnNoise(benchmark::State& state, Operation operation) {
  const TavIpTest::KitScope kit;
  Repeat(state, TavIpTest::RandomPicture(2528, 3300, 1), operation);
}

int Copy(ImageHandle page) {
  // The copy is released before the handle reaches Repeat, so releasing it is timed too and memory
  // stays level.
  return ScopedImage(DuplicateImage(page)).Handle();
}

int CopyUnaligned(ImageHandle page) {
  // The cut starts at column 3, so with eight pixels to a byte its rows begin inside a byte.
  const tag_RECT rect{3, 0, 2500, 3299};
  return ScopedImage(ZRM_CutRect(page, &rect)).Handle();
}

int AllRuns(ImageHandle handle) {
  const tag_IMAGEREC& page = *GetImageRecord(handle);
  // One list serves all the rows instead of a new one for each.
  tag_RUNLIST runs;
  int count = 0;
  for (int y = 0; y < page.height; ++y) count += GetRowRunsInRange(page, 0, page.width, y, runs);
  return count;
}

int AllObjects(ImageHandle page) {
  const int iterator = NewObjectIterator(page);
  int count = 0;
  // Only a result of 1 brings an object; any other value ends the count.
  for (tag_OBJECT object; GetNextObject(iterator, &object) == 1;) ++count;
  return count;
}

int FattenCopy(ImageHandle page) {
  // Fattening a clone keeps the page from growing blacker with each round. The clone lives until
  // Fatten returns, and making it is part of the time.
  return Fatten(ScopedImage(CloneImage(page)).Handle(), 2, kFattenBox);
}

void KitStartAndStop(benchmark::State& state) {
  for (auto _ : state) {
    KitStartup();
    KitShutdown();
  }
}

BENCHMARK_CAPTURE(KitCore, Invert, ZRM_ImageInvert);
BENCHMARK_CAPTURE(KitCore, Copy, Copy);
BENCHMARK_CAPTURE(KitCore, CopyUnaligned, CopyUnaligned);
BENCHMARK_CAPTURE(KitCore, Runs, AllRuns);
BENCHMARK_CAPTURE(KitCore, Objects, AllObjects);
BENCHMARK_CAPTURE(KitCore, QuarterTurn, Rotate90);
BENCHMARK_CAPTURE(KitCore, HalfTurn, Rotate180);
BENCHMARK_CAPTURE(KitCore, Fatten, FattenCopy);
BENCHMARK_CAPTURE(KitCoreOnNoise, Runs, AllRuns);
BENCHMARK_CAPTURE(KitCoreOnNoise, Objects, AllObjects);
// The unit set here overrides the milliseconds that main sets as the default.
BENCHMARK(KitStartAndStop)->Unit(benchmark::kMicrosecond);

}  // namespace
