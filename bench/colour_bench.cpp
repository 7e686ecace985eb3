/*
 * Times the colour filters, each run by MeasureFilter in a processor of its own. The functions
 * differ in how they set up the filter and in the page: most take the shared ColourPage as it is,
 * while the mark noise and overscan benchmarks paint a changed copy first. Either page is ready
 * before the timed loop starts, so drawing or loading it does not count. Where a filter has
 * variants, the benchmark arguments or captured values choose them.
 */
#include <random>

#include <benchmark/benchmark.h>

#include <tavip/tavip.h>

#include "bench/common/filters.h"
#include "bench/common/pages.h"

namespace TavIpBench {
namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;

// The colour page with each pixel as `change` leaves it.
template <typename Change>
std::unique_ptr<TavImage> ChangedColourPage(Change change) {
  const int width = ColourPage().GetWidth(), height = ColourPage().GetHeight();
  // This is a copy, so the shared page keeps its pixels for the other benchmarks.
  std::vector<std::uint8_t> rgb = ColourPage().GetPixels(ColorFormat::Rgb);
  // The index relies on rows of three bytes a pixel with no padding between them. At a width of
  // 2550, i = 2551 is the pixel at x = 1, y = 1, and its red byte is at 7653.
  for (int i = 0; i < width * height; ++i) change(i % width, i / width, &rgb[3 * i]);
  return TavImage::FromPixels(ColorFormat::Rgb, width, height, rgb, 300, 300);
}

void ToneCurves(benchmark::State& state) {
  ColorAdjustments filter;
  filter.SetAutoMode(false);
  filter.SetPreset(PolynomialPreset::Contrast, ChannelType::Rgb);
  MeasureFilter(state, filter, ColourPage());
}
BENCHMARK(ToneCurves);

void AutoTones(benchmark::State& state) {
  ColorAdjustments filter;
  // The arguments are cast straight to the enums, so the 0 and 1 in the registration must stay
  // values of both. Their product gives four variants.
  filter.SetAlgorithm(static_cast<AdjustmentAlgorithm>(state.range(0)));
  filter.SetApplyMode(static_cast<AlgorithmApplyMode>(state.range(1)));
  MeasureFilter(state, filter, ColourPage());
}
BENCHMARK(AutoTones)->ArgNames({"nonlinear", "luminosity"})->ArgsProduct({{0, 1}, {0, 1}});

// At a threshold of 0 the page stays in colour, and at 100 it is also made bitonal.
void ColorDetection(benchmark::State& state) {
  ColorAutoDetection filter;
  filter.SetThreshold(state.range(0));
  filter.SetIgnorePaperColor(state.range(1));
  MeasureFilter(state, filter, ColourPage());
}
BENCHMARK(ColorDetection)->ArgNames({"threshold", "paper"})->ArgsProduct({{0, 100}, {0, 1}});

void ColorContentFilter(benchmark::State& state) {
  MeasureFilter(state, ColorContentDetection(), ColourPage());
}
BENCHMARK(ColorContentFilter);

void Background(benchmark::State& state) {
  MeasureFilter(state, BackgroundDropout(), ColourPage());
}
BENCHMARK(Background);

void ColorDropoutFilter(benchmark::State& state) {
  ColorDropout filter;
  filter.GetColorMap()->Add({Color::FromRgb(200, 40, 40), 80}, Color::White);
  MeasureFilter(state, filter, ColourPage());
}
BENCHMARK(ColorDropoutFilter);

void ColorMarks(benchmark::State& state) {
  ColorCodeDetection filter;
  filter.SetColorDefined(state.range(0));
  MeasureFilter(state, filter, ColourPage());
}
BENCHMARK(ColorMarks)->ArgName("defined")->DenseRange(0, 1);

// Hundreds of marks are open in every row.
void ColorMarksInNoise(benchmark::State& state) {
  // The generator keeps its default seed, so each call paints the same noise.
  std::minstd_rand random;
  const auto page = ChangedColourPage([&](int, int, std::uint8_t* rgb) {
    rgb[0] = 255;
    // Red is full in both cases, so clearing green and blue gives pure red and filling them gives
    // white. About one pixel in eight turns red, some 319 in a row of 2550.
    rgb[1] = rgb[2] = random() % 8 == 0 ? 0 : 255;
  });
  ColorCodeDetection filter;
  filter.SetMergingDistance({});
  MeasureFilter(state, filter, *page);
}
BENCHMARK(ColorMarksInNoise);

void Overscan(benchmark::State& state, BlackOverscanRemoval::FilterMode mode) {
  const auto page = ChangedColourPage([](int x, int y, std::uint8_t* rgb) {
    // The dark frame has slanted left and top edges, as on a page fed slightly askew. The left one
    // moves from x = 90 in the first row to 122 in the last, and the top one from y = 120 at the
    // left to 95 at the right. The level of 30 is dark but not pure black.
    if (x < 90 + y / 100 || x > 2450 || y < 120 - x / 100 || y > 3200) std::fill_n(rgb, 3, 30);
  });
  BlackOverscanRemoval filter;
  filter.SetMode(mode);
  MeasureFilter(state, filter, *page);
}
BENCHMARK_CAPTURE(Overscan, Remove, BlackOverscanRemoval::FilterMode::RemoveBlackOverscan);
BENCHMARK_CAPTURE(Overscan, Clear, BlackOverscanRemoval::FilterMode::ClearBlackOverscan);

void ScalingTo200Dpi(benchmark::State& state) {
  ScalingFilter filter;
  filter.SetMode(ScalingMode::ScaleToResolution);
  // Going from 300 to 200 dpi takes each side to two thirds, so 2550 x 3300 pixels would become
  // 1700 x 2200.
  filter.SetPageResolution(200);
  MeasureFilter(state, filter, ColourPage());
}
BENCHMARK(ScalingTo200Dpi);

}  // namespace
}  // namespace TavIpBench
