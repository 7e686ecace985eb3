// tavip_bench [--benchmark_filter=REGEX] [FOLDER]
//
// Runs on generated pages, or on the scans in FOLDER where it holds one of the name asked for.
#include <benchmark/benchmark.h>

#include "bench/common/page_folder.h"
#include "support/environment.h"

int main(int argc, char** argv) {
  benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (argc > 1) TavIpBench::SetPageFolder(argv[1]);

  const TavIpTest::ScopedSettingsFolder defaultSettings;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
