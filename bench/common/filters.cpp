#include "bench/common/filters.h"

#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/framework/filter_processor.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>

#include "bench/common/kit_pages.h"

namespace TavIpBench {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;

std::unique_ptr<TavImage> BitonalPage(std::string_view name) {
  const TavIpLib::KitUser kit;
  TavIpImage page;
  page.SetSourceImage(std::make_unique<OstremImage>(KitPage(name).Release()));
  return page.ToTavImage();
}

void MeasureFilter(benchmark::State& state, const TavIpFilter& filter, const TavImage& page) {
  TavIpFilterProcessor processor;
  processor.GetFilterList().Add(filter.Clone());
  std::unique_ptr<TavImage> fresh;
  for (auto _ : state) {
    // A bitonal page keeps its runs once they were asked for, and finding them is part of the work.
    if (page.GetColorFormat().BitsPerSample == 1) {
      state.PauseTiming();
      fresh = page.Clone();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(processor.Run(fresh ? *fresh : page));
  }
}

}  // namespace TavIpBench
