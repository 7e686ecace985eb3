#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <tavip/kit/api/files.h>
#include <tavip/kit/api/scaling.h>

#include "bench/common/kit_pages.h"
#include "support/environment.h"
#include "support/kit_pictures.h"

namespace TavIpBench {
namespace {

using namespace Ostrem;

constexpr tag_SCALE kQuarterBlack{.mode = kScaleThreshold, .thresholdPercent = 25};

// A running kit with a page, and that page saved to a file.
struct SavedPage {
  SavedPage(const char* scan, int format) : page(KitPage(scan)) {
    ImageToFile(page.Handle(), path.c_str(), format);
  }

  TavIpTest::KitScope kit;
  TavIpTest::TempFolder folder;
  std::string path = folder.PathOf("page");
  ScopedImage page;
};

template <typename MakeImage>
void TimeNewImage(benchmark::State& state, MakeImage makeImage) {
  for (auto _ : state) {
    if (!ScopedImage(makeImage())) state.SkipWithError("no image");
  }
}

void LoadFile(benchmark::State& state, const char* scan, int format) {
  const SavedPage saved(scan, format);
  TimeNewImage(state, [&] { return ZRM_LoadImageFile(saved.path.c_str(), 0); });
}

void LoadFileAtHalfSize(benchmark::State& state) {
  const SavedPage saved("text.tif", kFormatTiffT6);
  TimeNewImage(state, [&] {
    return NewImageFromFile(saved.path.c_str(), 0, nullptr, 50, 50, &kQuarterBlack);
  });
}

void SaveFile(benchmark::State& state, const char* scan, int format) {
  const SavedPage saved(scan, format);
  for (auto _ : state) {
    if (ImageToFile(saved.page.Handle(), saved.path.c_str(), format) < 0) {
      state.SkipWithError("not saved");
    }
  }
}

// A figure of /proc/self/status, in bytes.
double MemoryFigure(std::string_view name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name)) return std::stod(line.substr(name.size())) * 1024;
  }
  return 0;
}

// The memory held now. Freed memory is given back first, and the peak is reset, so that each
// benchmark reports what it holds itself.
double StartMemoryPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  return MemoryFigure("VmRSS:");
}

void ReportPerPage(benchmark::State& state, int pageCount, double memoryAtStart) {
  using Counter = benchmark::Counter;
  state.counters["per page"] =
      Counter(pageCount, Counter::kIsIterationInvariantRate | Counter::kInvert);
  state.counters["peak memory"] =
      Counter(MemoryFigure("VmHWM:") - memoryAtStart, Counter::kDefaults, Counter::kIs1024);
}

// Builds a file of many pages a page at a time, as a batch scan does.
void AppendPages(benchmark::State& state) {
  const SavedPage saved("text.tif", kFormatTiffT6);
  const int pageCount = int(state.range());
  const double memoryAtStart = StartMemoryPeak();
  for (auto _ : state) {
    std::remove(saved.path.c_str());
    for (int page = 0; page < pageCount; ++page) {
      if (ZRM_AppendImageToFile(saved.page.Handle(), saved.path.c_str(), kFormatTiffT6) < 0) {
        state.SkipWithError("not appended");
      }
    }
  }
  ReportPerPage(state, pageCount, memoryAtStart);
}

// Reads every page of such a file by its index, as a batch run does.
void LoadEveryPage(benchmark::State& state) {
  const SavedPage saved("text.tif", kFormatTiffT6);
  const int pageCount = int(state.range());
  for (int page = 1; page < pageCount; ++page) {
    ZRM_AppendImageToFile(saved.page.Handle(), saved.path.c_str(), kFormatTiffT6);
  }
  const double memoryAtStart = StartMemoryPeak();
  for (auto _ : state) {
    for (int page = 0; page < pageCount; ++page) {
      if (!ScopedImage(ZRM_LoadImageFile(saved.path.c_str(), page))) {
        state.SkipWithError("no image");
      }
    }
  }
  ReportPerPage(state, pageCount, memoryAtStart);
}

void ScalePage(benchmark::State& state) {
  const TavIpTest::KitScope kit;
  const ScopedImage page = KitPage("text.tif");
  const auto percent = Percent(state.range());
  TimeNewImage(state, [&] {
    return ZRM_ScaleImageToImage(page.Handle(), percent, percent, &kQuarterBlack);
  });
}

BENCHMARK_CAPTURE(LoadFile, TextT6, "text.tif", kFormatTiffT6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadFile, TextT4, "text.tif", kFormatTiffT4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadFile, HalftoneT6, "halftone.tif", kFormatTiffT6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFileAtHalfSize)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveFile, TextT6, "text.tif", kFormatTiffT6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveFile, HalftoneT6, "halftone.tif", kFormatTiffT6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AppendPages)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadEveryPage)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScalePage)->Arg(10)->Arg(50)->Arg(67)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace TavIpBench
