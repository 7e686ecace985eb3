/*
 * Times page transformations, format conversion, run lists, a driver pipe and bitmap deskewing on
 * one shared colour page. Benchmarks that need a bitonal page first clone it through kThreshold,
 * outside the timed loop. Whatever a loop body creates, such as clones, drivers and memory blocks,
 * counts towards its time, and so does releasing it.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include <tavip/platform/drivers/pipe.h>
#include <tavip/platform/imaging/transformer.h>
#include <tavip/platform/page/dwe.h>
#include <tavip/platform/page/page_operations.h>
#include <tavip/platform/page/run_rows.h>

#include "bench/common/pages.h"

namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavImaging;
using TavIpBench::ColourPage;
using TavIpTest::HandleOf;

// Takes a pointer to a member setter, so that a transformer with one setting can be written as a
// single expression, both for a constant and inside a macro's arguments.
template <typename Setter, typename Value>
TavImageTransformer With(Setter set, Value value) {
  TavImageTransformer transformer;
  (transformer.*set)(value);
  return transformer;
}

const TavImageTransformer kThreshold = With(&TavImageTransformer::SetThreshold, TavThreshold());

void Transform(benchmark::State& state, const TavImageTransformer& transformer) {
  const TavImage& page = ColourPage();
  for (auto _ : state) benchmark::DoNotOptimize(page.Clone(transformer));
}
BENCHMARK_CAPTURE(Transform, DefaultThreshold, kThreshold);
BENCHMARK_CAPTURE(Transform, SmoothHalf, With(&TavImageTransformer::SetScale, Scaling(0.5, 0.5)));
BENCHMARK_CAPTURE(Transform, QuarterTurn,
                  With(&TavImageTransformer::SetOrientation, TavOrientation::Clockwise));

void ConvertColourPage(benchmark::State& state, PageFormat format) {
  const Raster page = ViewPage(HandleOf(ColourPage()));
  for (auto _ : state) benchmark::DoNotOptimize(ConvertPage(page, format));
}
BENCHMARK_CAPTURE(ConvertColourPage, Grey, kGreyPage);
BENCHMARK_CAPTURE(ConvertColourPage, Bgr, kBgrPage);

// On a fresh copy each time, because a page remembers its runs.
void RunRecords(benchmark::State& state, int code) {
  const auto page = ColourPage().Clone(kThreshold);
  std::vector<const void*> lines(page->GetWidth());
  for (auto _ : state) {
    // The temporary clone lives until the end of this statement, so its handle holds for the whole
    // call. The count passed equals the size of `lines`.
    ThrowIfFailed(TavmGetRunRows(HandleOf(*page->Clone()), code, page->GetWidth(), lines.data()));
  }
}
BENCHMARK_CAPTURE(RunRecords, Rows, kRunRows32);
BENCHMARK_CAPTURE(RunRecords, Columns, kRunColumns16);

void PipeBitonalPage(benchmark::State& state) {
  const auto open = [](std::string_view name, const TavImage& page) {
    auto driver = std::make_unique<BaseZedaDriver>(Drivers::NativeDriver(name));
    driver->Initialize(HandleOf(page));
    return DriverWrapper(std::move(driver));
  };
  const auto page = ColourPage().Clone(kThreshold);
  for (auto _ : state) {
    // Each iteration fills a new page. It is declared first because locals are destroyed in
    // reverse: the pipe goes, then the drivers, and last the page whose handle the target driver
    // was given.
    const TavImage copy;
    DriverWrapper source = open(kPageSourceDriver, *page);
    DriverWrapper target = open(kPageTargetDriver, copy);
    Pipe pipe(source);
    pipe.Add(target);
    pipe.Run();
  }
}
BENCHMARK(PipeBitonalPage);

void RotateColourBitmap(benchmark::State& state) {
  const Bitmap bitmap = ColourPage().GetBitmap();
  for (auto _ : state) {
    GlobalHandle dib = 0;
    ThrowIfFailed(TavmDWEDeskew(bitmap.GetScan0(), bitmap.GetStride(), bitmap.GetWidth(),
                                bitmap.GetHeight(), 2.5, 24, nullptr, 0, 0xFFFFFF, &dib));
    // Every call hands back a new block, which would pile up over the iterations if it were not
    // freed here.
    GlobalFree(dib);
  }
}
BENCHMARK(RotateColourBitmap);

}  // namespace
