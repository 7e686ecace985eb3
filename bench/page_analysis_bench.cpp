/*
 * Times the filters that judge a whole bitonal page: blank page, orientation, patch code and
 * barcode detection. Each function gets its page by name from BitonalPage and runs one filter
 * through MeasureFilter, which clones the page off the clock in each round. All but the patch code
 * filter run with their default settings.
 */
#include <benchmark/benchmark.h>

#include <tavip/analysis/barcode/barcode_detection.h>
#include <tavip/analysis/blank/blank_page_detection.h>
#include <tavip/analysis/orientation/rotation.h>
#include <tavip/analysis/patch_code/binary_patchcode_detection.h>

#include "bench/common/filters.h"

namespace TavIpBench {
namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;

void DetectBlankPage(benchmark::State& state, const char* name) {
  // BitonalPage loads or draws the page before MeasureFilter is entered, so that work is not
  // timed.
  MeasureFilter(state, BlankPageDetection(), *BitonalPage(name));
}
BENCHMARK_CAPTURE(DetectBlankPage, Text, "text.tif");
BENCHMARK_CAPTURE(DetectBlankPage, Halftone, "halftone.tif");

void DetectOrientation(benchmark::State& state, const char* name) {
  MeasureFilter(state, Rotation(), *BitonalPage(name));
}
BENCHMARK_CAPTURE(DetectOrientation, Text, "text.tif");
BENCHMARK_CAPTURE(DetectOrientation, Halftone, "halftone.tif");

void DetectPatchCode(benchmark::State& state, const char* name, bool oldAlgorithm) {
  PatchcodeSettings settings;
  // This switch is the only setting changed, so on the same page the two text variants compare the
  // algorithms alone.
  settings.SetUseOldAlgorithm(oldAlgorithm);
  BinaryPatchcodeDetection filter;
  filter.SetSettings(settings);
  MeasureFilter(state, filter, *BitonalPage(name));
}
BENCHMARK_CAPTURE(DetectPatchCode, Text, "text.tif", false);
BENCHMARK_CAPTURE(DetectPatchCode, TextOldAlgorithm, "text.tif", true);
BENCHMARK_CAPTURE(DetectPatchCode, Halftone, "halftone.tif", false);

void DetectBarcodes(benchmark::State& state, const char* name) {
  // No barcode is drawn on the page here, so a generated page times a search through plain text.
  MeasureFilter(state, BarcodeDetection(), *BitonalPage(name));
}
BENCHMARK_CAPTURE(DetectBarcodes, Text, "text.tif");

}  // namespace
}  // namespace TavIpBench
