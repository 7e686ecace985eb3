#include <benchmark/benchmark.h>

#include <tavip/analysis/blank/blank_page_detection.h>
#include <tavip/analysis/orientation/rotation.h>
#include <tavip/analysis/patch_code/binary_patchcode_detection.h>
#include <tavip/framework/filter_processor.h>

#include "bench/support/filters.h"

namespace TavIpBench {
namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;

// A page keeps its runs once they have been asked for, and finding them is most of the work. So
// each round gets a page that is new to them.
void MeasureOnFreshPages(benchmark::State& state, const TavIpFilter& filter, const char* name) {
  const auto scan = BitonalPage(name);
  TavIpFilterProcessor processor;
  processor.GetFilterList().Add(filter.Clone());
  std::unique_ptr<TavImage> page;
  for (auto _ : state) {
    state.PauseTiming();
    page = scan->Clone();
    state.ResumeTiming();
    benchmark::DoNotOptimize(processor.Run(*page));
  }
}

void DetectBlankPage(benchmark::State& state, const char* name) {
  MeasureOnFreshPages(state, BlankPageDetection(), name);
}
BENCHMARK_CAPTURE(DetectBlankPage, Text, "text.tif");
BENCHMARK_CAPTURE(DetectBlankPage, Halftone, "halftone.tif");

void DetectOrientation(benchmark::State& state, const char* name) {
  MeasureOnFreshPages(state, Rotation(), name);
}
BENCHMARK_CAPTURE(DetectOrientation, Text, "text.tif");
BENCHMARK_CAPTURE(DetectOrientation, Halftone, "halftone.tif");

void DetectPatchCode(benchmark::State& state, const char* name, bool oldAlgorithm) {
  PatchcodeSettings settings;
  settings.SetUseOldAlgorithm(oldAlgorithm);
  BinaryPatchcodeDetection filter;
  filter.SetSettings(settings);
  MeasureOnFreshPages(state, filter, name);
}
BENCHMARK_CAPTURE(DetectPatchCode, Text, "text.tif", false);
BENCHMARK_CAPTURE(DetectPatchCode, TextOldAlgorithm, "text.tif", true);
BENCHMARK_CAPTURE(DetectPatchCode, Halftone, "halftone.tif", false);

}  // namespace
}  // namespace TavIpBench
