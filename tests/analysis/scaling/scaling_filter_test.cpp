/*
 * Runs ScalingFilter on small pages and checks the size and resolution that come out. Scaled
 * builds the filter and a grey page from its arguments and folds the outcome into one string, so
 * that a row of strings covers the modes. No page comes back when there is nothing to change, and
 * a failure is an exception that names the filter.
 */
#include <limits>

#include <tavip/analysis/scaling/scaling_filter.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using enum ScalingMode;
using PageScaling = FilterTest;

// The size and resolution that the filter gives a page of 120 x 60 pixels.
std::string Scaled(ScalingMode mode, int xDpi, int yDpi, float factor = 0.5) {
  ScalingFilter filter;
  filter.SetMode(mode);
  filter.SetScaleFactor(factor);
  filter.SetPageWidth(TavIpDistance("1/2 in"));
  filter.SetPageHeight(TavIpDistance("0.3 in"));
  const PagePtr source = MakePage(ColorFormat::Gray8White0, 120, 60, Grey(90));
  source->SetResolution(xDpi, yDpi);
  const PagePtr page = RunFilter(filter, *source).page;
  if (!page) return "unchanged";
  EXPECT_EQ(page->GetColorFormat(), source->GetColorFormat());
  return std::to_string(page->GetWidth()) + "x" + std::to_string(page->GetHeight()) + " at " +
         page->GetXResolution().ToString() + "x" + page->GetYResolution().ToString();
}

TEST_F(PageScaling, EachModeGivesItsSizeAndResolution) {
  // The box of 1/2 by 0.3 inch is 150 x 90 pixels at 300 dpi, and the 2:1 page fills its width. At
  // 300 x 100 dpi the box is 150 x 30, so there the height decides.
  EXPECT_EQ(Scaled(ScaleToSize, 300, 300), "150x75 at 300x300");
  EXPECT_EQ(Scaled(ScaleToSize, 300, 100), "60x30 at 300x100");
  EXPECT_EQ(Scaled(ScaleToResolution, 200, 100), "180x180 at 300x300");
  // Halves go to the even number: 36.5 becomes 36 and 37.5 becomes 38.
  EXPECT_EQ(Scaled(ScaleWithCoefficient, 73, 75), "60x30 at 36x38");
  EXPECT_EQ(Scaled(ResolutionAlignment, 200, 100), "120x120 at 200x200");
  EXPECT_EQ(Scaled(ResolutionAlignment, 100, 200), "240x60 at 200x200");
  EXPECT_EQ(Scaled(ResolutionAlignment, 200, 200), "unchanged");
  EXPECT_EQ(Scaled(ChangeResolution, 300, 100), "120x60 at 300x300");
  EXPECT_EQ(Scaled(ChangeResolution, 300, 300), "unchanged");
}

TEST_F(PageScaling, AMissingResolutionCountsAs300Dpi) {
  // Here the 300 serves the calculation only, and the page keeps its 0 x 0.
  EXPECT_EQ(Scaled(ScaleToSize, 0, 0), "150x75 at 0x0");
  EXPECT_EQ(Scaled(ScaleWithCoefficient, 0, 0), "60x30 at 150x150");
  EXPECT_EQ(Scaled(ResolutionAlignment, 0, 150), "120x120 at 300x300");
  EXPECT_EQ(Scaled(ChangeResolution, 0, 0), "120x60 at 300x300");
}

TEST_F(PageScaling, SmoothingAveragesWhatWouldBeDropped) {
  const PagePtr stripes = MakePage(ColorFormat::Rgb, {"#.#.", "#.#."});
  ScalingFilter filter;
  filter.SetMode(ScaleWithCoefficient);
  filter.SetScaleFactor(0.5);
  // Each reduced pixel covers a black and a white column, whose mean is 127.5.
  EXPECT_NEAR(PixelAt(*RunFilter(filter, *stripes).page, 0, 0).G, 128, 1);
  filter.SetSmoothing(false);
  EXPECT_THAT(PixelAt(*RunFilter(filter, *stripes).page, 0, 0).G, testing::AnyOf(0, 255));
}

TEST_F(PageScaling, FailsForAnUnknownModeAndForResultsThatCannotBeHeld) {
  EXPECT_THAT([] { Scaled(ScalingMode{7}, 300, 300); }, FailsInFilter("ScalingFilter"));
  // At 0.005 the 60 rows shrink to 0.3 of a pixel; at 1e4 the 120 columns become 1,200,000.
  for (const float factor : {1e-30f, 0.005f, 1e4f, 1e30f, std::numeric_limits<float>::infinity()}) {
    EXPECT_THAT([&] { Scaled(ScaleWithCoefficient, 300, 300, factor); },
                FailsInFilter("ScalingFilter"))
        << factor;
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
