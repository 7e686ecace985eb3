#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <tavip/kit/api/files.h>
#include <tavip/kit/api/images.h>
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

// Files of many small pages, such as a batch of forms, each its own copy of the first.
class LongFiles {
 public:
  static constexpr int kPages = 10'000;
  static constexpr int kFiles = 32;

  // Made once for all the benchmarks that read them, as making them takes a while.
  static const LongFiles& Get() {
    static const LongFiles files;
    return files;
  }

  std::string PathOf(int file) const { return m_folder.PathOf("book" + std::to_string(file)); }

 private:
  LongFiles() {
    const TavIpTest::KitScope kit;
    const ScopedImage page(ZRM_NewBlankImage(1700, 2200));
    for (int number = 0; number < kPages; ++number) {
      ZRM_AppendImageToFile(page.Handle(), PathOf(0).c_str(), kFormatTiffT6);
    }
    for (int file = 1; file < kFiles; ++file) std::filesystem::copy_file(PathOf(0), PathOf(file));
  }

  TavIpTest::TempFolder m_folder;
};

// Reads pages from several long files in turn, as a service that takes batches from many
// scanners at once does. The pages are taken from all over each file, which is the most that
// anything learnt of a file's layout has to cover.
void LoadPagesInTurn(benchmark::State& state) {
  const LongFiles& files = LongFiles::Get();
  const TavIpTest::KitScope kit;
  const int fileCount = int(state.range());
  std::vector<std::string> paths;
  for (int file = 0; file < fileCount; ++file) paths.push_back(files.PathOf(file));
  const double memoryAtStart = StartMemoryPeak();
  constexpr int kStep = 7919;  // a prime, so that the pages visited are spread over the file
  std::int64_t load = 0;
  for (auto _ : state) {
    const int page = int(load / fileCount * kStep % LongFiles::kPages);
    if (!ScopedImage(ZRM_LoadImageFile(paths[load % fileCount].c_str(), page))) {
      state.SkipWithError("no image");
    }
    ++load;
  }
  ReportPerPage(state, 1, memoryAtStart);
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
BENCHMARK(LoadPagesInTurn)->Arg(1)->Arg(8)->Arg(9)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(ScalePage)->Arg(10)->Arg(50)->Arg(67)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace TavIpBench
