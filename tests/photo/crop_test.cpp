/*
 * Runs the Crop filter on small drawn pages and on a photographed sheet. A null page in the result
 * means that there is nothing to change or that the mode only reports, while a crop that cannot be
 * done fails with an error. CropFilter repeats its tests for four colour formats; the photo tests
 * convert one scene to several formats and compare what comes back.
 */
#include <tavip/filters/bitonal/binary_invert.h>
#include <tavip/photo/crop.h>

#include "support/document_photo.h"
#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using enum Crop::CropMode;

// The content spans columns 2 to 4 and rows 1 to 2, which leaves blank borders of 2 left, 1 top, 2
// right and 2 bottom. Its uneven shape would show a shifted or mirrored result.
const PagePicture kPage{".......",  //
                        "..#.#..",  //
                        "..##...",  //
                        ".......",  //
                        "......."};

TavIpDistance Pixels(int count) {
  return {count, TavIpDistanceUnit::Pixels};
}

// Each test runs on a bitonal, a grey, a palette and a colour page.
class CropFilter : public FilterTest, public testing::WithParamInterface<ColorFormat> {
 protected:
  FilterRun Run(const PagePicture& picture = kPage) const {
    // The filter that runs is the one ThroughXml returns, so a setting lost on that way shows up
    // as a wrong page.
    return RunFilter(*ThroughXml(m_crop), *MakePage(GetParam(), picture));
  }

  // Fresh for each test, but settings add up between the runs within one.
  Crop m_crop;
};

INSTANTIATE_TEST_SUITE_P(Formats, CropFilter,
                         testing::Values(ColorFormat::BlackWhite1, ColorFormat::Gray8White0,
                                         ColorFormat::Palette8, ColorFormat::Rgb));

TEST_P(CropFilter, AutoCutsToTheContentAndAddsTheMargins) {
  EXPECT_EQ(PictureOf(*Run().page), (PagePicture{"#.#", "##."}));
  // The content touches all four sides, so there is nothing to cut.
  EXPECT_EQ(Run({"#.", ".#"}).page, nullptr);

  m_crop.SetLeft(Pixels(1));
  m_crop.SetRight(Pixels(9));
  // Symmetry makes the margin of 9 on the right give way to the 1 on the left.
  m_crop.SetForceSymmetry(true);
  EXPECT_EQ(PictureOf(*Run().page), (PagePicture{".#.#.", ".##.."}));
}

TEST_P(CropFilter, DetectOnlyReportsTheBlankBorders) {
  m_crop.SetMode(DetectOnly);
  const FilterRun run = Run();
  EXPECT_EQ(run.page, nullptr);
  EXPECT_EQ(run.result.ToString(),
            "TavIpResult:\nKey: Left Margin; Value: 2\nKey: Top Margin; Value: 1\n"
            "Key: Bottom Margin; Value: 2\nKey: Right Margin; Value: 2");
}

TEST_P(CropFilter, FixedPlacesThePageByItsAlignment) {
  m_crop.SetMode(Fixed);
  m_crop.SetFixedWidth(Pixels(7));
  m_crop.SetFixedHeight(Pixels(5));
  EXPECT_EQ(Run().page, nullptr);

  m_crop.SetFixedWidth(Pixels(10));
  m_crop.SetFixedHeight(Pixels(2));
  // Centred, the 3 extra columns split into 1 left and 2 right, and the 3 surplus rows into 1 off
  // the top and 2 off the bottom.
  EXPECT_EQ(PictureOf(*Run().page), (PagePicture{"...#.#....", "...##....."}));
  m_crop.SetHorzAlignment(Crop::CropHorzAlignment::Right);
  m_crop.SetVertAlignment(Crop::CropVertAlignment::Top);
  EXPECT_EQ(PictureOf(*Run().page), (PagePicture{"..........", ".....#.#.."}));
}

TEST_P(CropFilter, MarginsCutOrPad) {
  m_crop.SetMode(CropMargins);
  m_crop.SetLeft(Pixels(-3));
  m_crop.SetRight(Pixels(1));
  m_crop.SetBottom(Pixels(-2));
  // Negative margins cut and positive ones pad: 7 - 3 + 1 = 5 columns, and 5 - 2 = 3 rows.
  EXPECT_EQ(PictureOf(*Run().page), (PagePicture{".....", ".#...", "#...."}));
}

TEST_P(CropFilter, ACropThatLeavesNothingOrTooMuchFails) {
  EXPECT_THAT([&] { Run({"...", "..."}); }, FailsInFilter("Crop"));
  m_crop.SetHorzAlignment(Crop::CropHorzAlignment::Left);
  m_crop.SetVertAlignment(Crop::CropVertAlignment::Top);
  // A left margin of -7 takes the whole width away; the largest int would overflow as soon as the
  // page's width is added.
  for (const int left : {-7, -2'000'000'000, 2'147'483'647}) {
    m_crop.SetLeft(Pixels(left));
    for (const auto mode : {Auto, Fixed, CropMargins}) {
      m_crop.SetMode(mode);
      EXPECT_THAT([&] { Run(); }, FailsInFilter("Crop")) << left;
    }
  }
}

using PhotoCropFilter = FilterTest;

Crop PhotoCropper() {
  Crop crop;
  crop.SetMode(PhotoCrop);
  return crop;
}

TEST_F(PhotoCropFilter, KeepsTheSheetAndDropsTheGround) {
  const auto scene = DrawDocumentPhoto({.clockwiseDegrees = 4, .tilt = 0.05});
  const auto photo =
      TavImage::FromPixels(ColorFormat::Rgb, scene.Width(), scene.Height(), scene.Bytes(), 72, 72);
  // Four samples come back as RGB.
  for (const auto& [format, result] :
       {std::pair{ColorFormat::Rgb, ColorFormat::Rgb},
        {ColorFormat::Gray8White1, ColorFormat::Gray8White1},
        {ColorFormat::BlackWhite1, ColorFormat::BlackWhite1},
        {ColorFormat{4, 8, TavPhotometric::Cmyk}, ColorFormat::Rgb}}) {
    SCOPED_TRACE(format.ToString());
    const auto page = TavImage::FromPixels(format, 800, 600, photo->GetPixels(format), 72, 72);
    const PagePtr sheet = RunFilter(PhotoCropper(), *page).page;
    EXPECT_EQ(sheet->GetColorFormat(), result);
    // The sheet covers 0.7 of each side: 560 of 800 and 420 of 600.
    EXPECT_NEAR(sheet->GetWidth(), 560, 15);
    EXPECT_NEAR(sheet->GetHeight(), 420, 15);
    for (const int x : {10, sheet->GetWidth() - 11}) {
      for (const int y : {10, sheet->GetHeight() - 11}) EXPECT_GT(PixelAt(*sheet, x, y).G, 180);
    }
    // The cropped page carries no resolution although the photo had 72, and the next filter then
    // gives its page 300.
    EXPECT_EQ(sheet->GetXResolution(), Rational(0));
    EXPECT_EQ(RunFilter(BinaryInvert(), *sheet).page->GetXResolution(), Rational(300));
  }
}

TEST_F(PhotoCropFilter, APictureWithoutASheetKeepsItsPixels) {
  for (const ColorFormat format : AllColorFormats()) {
    for (const PagePtr& page : {MakePage(format, {"r#..........g", ".+.........b#"}),
                                MakePage(format, 150, 120, Grey(200))}) {
      EXPECT_TRUE(SamePixels(*RunFilter(PhotoCropper(), *page).page, *page)) << format.ToString();
    }
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
