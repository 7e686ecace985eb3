/*
 * Times work at the framework level: the threshold filter with each kind of output, and the trip
 * of a bitonal page into the kit's form and back.
 */
#include <benchmark/benchmark.h>

#include <tavip/analysis/threshold/threshold.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>

#include "bench/common/filters.h"
#include "bench/common/pages.h"

namespace TavIpBench {
namespace {

using namespace Tavrenna::TavIp;

void ThresholdFilter(benchmark::State& state, ThresholdOutput output) {
  Threshold filter;
  filter.SetOutput(output);
  MeasureFilter(state, filter, ColourPage());
}
BENCHMARK_CAPTURE(ThresholdFilter, Bitonal, ThresholdOutput::Binary);
BENCHMARK_CAPTURE(ThresholdFilter, Grey, ThresholdOutput::Grayscale);

void PageToKitAndBack(benchmark::State& state) {
  const auto page = BitonalPage("text.tif");
  for (auto _ : state) {
    // A new image in each round starts from the page again, so no conversion is carried over from
    // the round before.
    TavIpImage image(*page);
    // The kit's form becomes the source, so that ToTavImage has to start from it.
    image.SetSourceImage(image.DetachImage(image.GetImageForFilter<OstremImage>()));
    benchmark::DoNotOptimize(image.ToTavImage());
  }
}
BENCHMARK(PageToKitAndBack);

}  // namespace
}  // namespace TavIpBench
