/*
 * Times the kit's barcode search on whole pages and measures how many drawn symbols it reads. The
 * timing benchmarks build a page and hand it to Search, which repeats the search with the passes
 * chosen at registration. The read rate instead sweeps symbols, angles, sizes and ink, and reports
 * shares of the trials. Each benchmark opens its KitScope first, so the kit outlives the images
 * made after it.
 */
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/common/kit_pages.h"
#include "support/kit_barcodes.h"

namespace {

using namespace Ostrem;
using namespace TavIpTest;

void Search(benchmark::State& state, const ScopedImage& page, std::uint16_t passes) {
  for (auto _ : state) state.counters["found"] = ReadBarcodes(page.Handle(), {passes}).size();
}

void KitBarcodes(benchmark::State& state, const char* scan, std::uint16_t passes) {
  const KitScope kit;
  Search(state, TavIpBench::KitPage(scan), passes);
}

void KitBarcodesOnNoise(benchmark::State& state) {
  const KitScope kit;
  // The argument is a percentage, so 35 becomes 0.35.
  Search(state, RandomPicture(2528, 3300, 1, state.range(0) / 100.0), kAllPasses);
}

// Every symbology among text at each angle, in three sizes, printed clean and with spread ink.
// The counters are percentages of those symbols.
void KitBarcodeReadRate(benchmark::State& state, std::uint16_t pass, std::vector<int> angles) {
  const KitScope kit;
  const GreyPixels text = DrawTextPage({.width = 1000, .height = 1000, .margin = 20});
  double symbols = 0, read = 0, misread = 0, repeated = 0;
  const auto count = [&](const SampleSymbol& symbol, const SymbolPlace& place, int inkSpread) {
    // Each trial draws on its own copy, so no symbol is left over from the trial before.
    GreyPixels page = text;
    DrawSymbol(page, symbol.modules, place);
    // Types from kBarCodeAddOn2 up are asked for by their own value; the rest go in as 0.
    const std::uint16_t types = symbol.type >= kBarCodeAddOn2 ? symbol.type : 0;
    const auto found = ReadBarcodes(PrintedPicture(page, inkSpread).Handle(), {pass, types});
    const auto right = std::ranges::count(found, symbol.text, &FoundBarcode::text);
    ++symbols;
    // A trial adds at most one to each total but can count in several: two right finds and a wrong
    // one make it read, repeated and misread.
    read += right > 0;
    repeated += right > 1;
    misread += right < std::ssize(found);
  };
  for (auto _ : state) {
    for (const SampleSymbol& symbol : SampleSymbols()) {
      for (const double angle : angles) {
        // Three sizes with two ink settings give six trials for each angle, so four angles make 24
        // trials a symbol.
        for (const auto& [module, height] : {std::pair{3, 80}, {4, 120}, {5, 180}}) {
          for (const int inkSpread : {0, 1})
            count(symbol, {500, 500, module, height, angle}, inkSpread);
        }
      }
    }
  }
  state.counters["read"] = 100 * read / symbols;
  state.counters["misread"] = 100 * misread / symbols;
  state.counters["repeated"] = 100 * repeated / symbols;
}

BENCHMARK_CAPTURE(KitBarcodes, text_straight, "text.tif", kPassHorizontal | kPassVertical);
BENCHMARK_CAPTURE(KitBarcodes, text_diagonal, "text.tif", kPassDiagonal);
BENCHMARK_CAPTURE(KitBarcodes, halftone_all, "halftone.tif", kAllPasses);
BENCHMARK(KitBarcodesOnNoise)->Arg(10)->Arg(35)->Arg(50);
// One iteration is already a full sweep, and the percentages come from its totals.
BENCHMARK_CAPTURE(KitBarcodeReadRate, horizontal, kPassHorizontal, {0, 2, 180, 177})->Iterations(1);
BENCHMARK_CAPTURE(KitBarcodeReadRate, vertical, kPassVertical, {90, 92, 270, 267})->Iterations(1);
BENCHMARK_CAPTURE(KitBarcodeReadRate, diagonal, kPassDiagonal,
                  {10, 20, 30, 40, -10, -20, -30, -40, 115, 205})
    ->Iterations(1);

}  // namespace
