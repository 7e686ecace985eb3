// How each filter's time grows with the page. The time for a megapixel should stay level from 150
// to 600 dpi, on text and on the two kinds of page that have the most runs and objects.
#include <cmath>
#include <map>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/common/filters.h"
#include "bench/common/pages.h"

namespace TavIpBench {
namespace {

using namespace Tavrenna;
using namespace TavIpTest;

// Half a letter page, which keeps the 600 dpi pages affordable.
constexpr double kWidthInches = 8.5;
constexpr double kHeightInches = 5.5;

GreyPixels Draw(const std::string& content, int dpi) {
  GreyPixels page = DrawTextPage({.width = static_cast<int>(kWidthInches * dpi),
                                  .height = static_cast<int>(kHeightInches * dpi),
                                  .margin = dpi / 2,
                                  .dpi = dpi,
                                  .clockwiseDegrees = 1});
  if (content == "text") return page;

  std::mt19937 random;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      // Dots of a screen that grow from left to right until they merge.
      const bool inDot = std::sin(x * 0.9) * std::sin(y * 0.9) > 1 - 2.0 * x / page.width;
      page.At(x, y) = (content == "noise" ? random() % 2 : inDot) ? 0 : 255;
    }
  }
  return page;
}

void Growth(benchmark::State& state, const std::string& filter, const std::string& content) {
  const int dpi = state.range(0);
  const bool bitonal = filter.starts_with("Binary");
  static std::map<std::tuple<std::string, int, bool>, PagePtr> pages;
  PagePtr& page = pages[{content, dpi, bitonal}];
  if (!page)
    page = MakePage(bitonal ? ColorFormat::BlackWhite0 : ColorFormat::Rgb, Draw(content, dpi), dpi);

  MeasureFilter(state, *TavIp::TavIpFilter::CreateFilter(filter), *page);
  using Counter = benchmark::Counter;
  state.counters["per megapixel"] = Counter(page->GetWidth() * page->GetHeight() / 1e6,
                                            Counter::kIsIterationInvariantRate | Counter::kInvert);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const std::string& filter : TavIp::TavIpFilter::GetAvailableFilters()) {
    for (const std::string content : {"text", "noise", "halftone"}) {
      benchmark::RegisterBenchmark(("Growth/" + filter + "/" + content).c_str(), Growth, filter,
                                   content)
          ->Arg(150)
          ->Arg(300)
          ->Arg(600)
          ->MinTime(0.05);
    }
  }
  return true;
}();

}  // namespace
}  // namespace TavIpBench
