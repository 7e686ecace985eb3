// Timing filters as an application runs them.
#pragma once

#include <memory>
#include <string_view>

#include <benchmark/benchmark.h>

#include <tavip/framework/filter.h>
#include <tavip/platform/imaging/tav_image.h>

namespace TavIpBench {

// The scan called `name` (see KitPage) as a page of the page model.
std::unique_ptr<Tavrenna::TavImage> BitonalPage(std::string_view name);

// Times a processor that holds just this filter, so conversions to and from the kit count too.
void MeasureFilter(benchmark::State& state, const Tavrenna::TavIp::TavIpFilter& filter,
                   const Tavrenna::TavImage& page);

}  // namespace TavIpBench
